/*
 * Lays out the items of one pinyin type as a grid and opens the card of the one touched. build()
 * adds a frame and a picture per item, and each picture carries its item number as tag, which
 * onTouchBegan() reads back to choose the card. The type sits in a static that has to be set
 * before the screen is built.
 */
#include "pinyin/GameSence404Table.h"

#include "engine/core/Input.h"
#include "engine/core/Sprite.h"
#include "pinyin/Game404GateSence.h"
#include "pinyin/GameSence404.h"
#include "pinyin/PinyinType.h"

int GameSence404Table::typeId = 1;

namespace {
constexpr int kColumns = 8, kCells = 24;
constexpr float kRowY[kCells / kColumns] = {59, 39, 19};
constexpr float kFrameScale = 0.25f, kPictureScale = 0.32f;

// Cell 11 is column 3 of row 1, so it stands at x = 14 + 30 = 44 and y = 39.
float cellX(int cellIndex)
{
    return 14 + 10.0f * (cellIndex % kColumns);
}
}  // namespace

lark::Scene* GameSence404Table::createScene(int typeId)
{
    GameSence404Table::typeId = typeId;
    return sceneWithNewScreen();
}

bool GameSence404Table::build()
{
    addBackground("game404_gametable_bg.png", false);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, true);
    backButton->setName("back");
    itemCount = PinyinType::itemCountOf(typeId);
    for (int i = 0; i < itemCount; ++i) addCell(i);
    return true;
}

void GameSence404Table::addCell(int cellIndex)
{
    const int itemNumber = cellIndex + 1;
    // kRowY has three rows; cells from index 24 on go to 0, 0 rather than reading past its end.
    // The finals, with 24 items, just fill the grid.
    const bool inGrid = cellIndex < kCells;
    const float x = inGrid ? cellX(cellIndex) : 0, y = inGrid ? kRowY[cellIndex / kColumns] : 0;
    lark::Sprite* frame = addSprite("game404_gametable_fontbg.png", x, y, kFrameScale, 0, false);
    frame->setTag(itemNumber);
    frame->setName("list.frame." + std::to_string(itemNumber));
    lark::Sprite* picture = addSprite(PinyinType::itemPicture(typeId, itemNumber), x, y, kPictureScale, 0, false);
    picture->setTag(itemNumber);
    picture->setName("list.item." + std::to_string(itemNumber));
    itemSprites.push_back(picture);
}

bool GameSence404Table::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    if (lark::hitTest(backButton, point)) {
        keyback();
        return true;
    }
    for (lark::Sprite* picture : itemSprites) {
        if (!lark::hitTest(picture, point)) continue;
        playButtonSound();
        replaceScene(lark::Transition::Kind::SplitCols, GameSence404::createScene(typeId, picture->getTag(), true));
        break;
    }
    return true;
}

void GameSence404Table::keyback()
{
    playButtonSound();
    replaceScene(lark::Transition::Kind::FadeDownTiles, Game404GateSence::createScene(1));
}
