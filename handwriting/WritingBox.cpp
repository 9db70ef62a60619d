/*
 * Converts between the character's box, the writing area and the stroke pictures, using shares of
 * their size so that any size works.
 */
#include "handwriting/WritingBox.h"

#include "app/TextUtils.h"
#include "engine/core/Sprite.h"

#include <string>

namespace writing_box {

// The box is centred: in an area 420 wide it runs from about 27.4 to 392.6.
lark::Rect inArea(lark::Size areaSize)
{
    return {areaSize.width * kAreaBoxLeft, areaSize.height * kAreaBoxLeft, areaSize.width * kAreaBoxSide,
            areaSize.height * kAreaBoxSide};
}

lark::Vec2 inArea(lark::Size areaSize, lark::Vec2 unit)
{
    return {(unit.x * kAreaBoxSide + kAreaBoxLeft) * areaSize.width,
            (unit.y * kAreaBoxSide + kAreaBoxLeft) * areaSize.height};
}

lark::Sprite* strokePicture(int id, int stroke)
{
    return lark::Sprite::create(composeName("game301_" + std::to_string(id) + "_stroke", stroke + 1, ".png"));
}

void placeOver(lark::Sprite* picture, lark::Rect box)
{
    // The box is centred in the picture too, so matching centres is enough. A picture 500 wide
    // over a box 420 wide gets scale 420 / (0.84 * 500) = 1.
    const lark::Size size = picture->getContentSize();
    picture->setPosition(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    if (size.width > 0 && size.height > 0)
        picture->setScale(box.size.width / (kPictureBoxSide * size.width),
                          box.size.height / (kPictureBoxSide * size.height));
}

}  // namespace writing_box
