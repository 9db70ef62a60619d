/*
 * Adds star ratings to the shared records screen and remembers which character card to return to.
 * As a tile is shown, its record id is parsed from the row's text, the rating is fetched through a
 * per-screen cache, and the stars are put on the tile's overlay.
 */
#include "characters/GameSence301Record.h"

#include "characters/GameSence301.h"
#include "data/DrawingStars.h"
#include "engine/core/Sprite.h"
#include "handwriting/RecordTile.h"

#include <charconv>

namespace {
// The stars sit between the model and the small writing frame, at these
// fractions of the tile, each at this scale of its picture.
constexpr float kStarX[] = {0.3f, 0.5f, 0.7f}, kStarY = 0.44f, kStarScale = 0.3f;
}  // namespace

int GameSence301Record::fromId = 1;

lark::Scene* GameSence301Record::createScene(int fromId)
{
    GameSence301Record::fromId = fromId;
    return sceneWithNewScreen();
}

lark::Scene* GameSence301Record::cardScene() const
{
    return GameSence301::createScene(fromId, false);
}

void GameSence301Record::onTileShown(RecordTile* tile)
{
    const std::string text = tile->column("id");
    std::int64_t id = 0;
    // The whole text must be a number: an empty id or one like "12x" leaves the tile without
    // stars.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return;
    const int stars = starsOf(id);
    const lark::Size size = tile->getContentSize();
    // A rating of 0 draws nothing, not even empty stars. A rating of 2 fills indexes 0 and 1 and
    // leaves the rest empty.
    for (int i = 0; stars > 0 && i < DrawingStars::kMaxStars; ++i) {
        lark::Sprite* star = lark::Sprite::create(i < stars ? "game301write_star.png" : "game301write_star_empty.png");
        star->setPosition(size.width * kStarX[i], size.height * kStarY);
        star->setScale(kStarScale);
        tile->overlay()->addChild(star);
    }
}

int GameSence301Record::starsOf(std::int64_t recordId)
{
    auto found = starsById.find(recordId);
    if (found == starsById.end()) {
        const std::map<std::int64_t, int> stars = DrawingStars().starsOf({recordId});
        // A record without a rating is cached as 0, so it is not looked up again either.
        found = starsById.emplace(recordId, stars.count(recordId) ? stars.at(recordId) : 0).first;
    }
    return found->second;
}
