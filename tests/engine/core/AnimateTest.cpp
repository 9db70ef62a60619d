/*
 * Plays frame animations on a real sprite and reads back the width of its texture after chosen
 * ticks, so that a list of widths tells which image was up and when. The fixture writes the images
 * to a temporary folder, builds an engine over it and makes that engine current; a test then sets
 * sprite_, adds it to the running scene and ticks the director. Both tests run with the restore
 * flag off and on.
 */
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lark {
namespace {

namespace fs = std::filesystem;

// An engine on a fresh assets folder holding three frames whose widths
// (10, 20, 30) tell them apart.
class AnimateTest : public ::testing::TestWithParam<bool> {
protected:
    // dir_ is declared before engine_ and so is ready when servicesFor reads it; swapping the two
    // members would pass an unbuilt path.
    AnimateTest() : dir_(makeDir()), engine_(servicesFor(dir_))
    {
        Engine::setCurrent(&engine_);
        engine_.director().runWithScene(Scene::create());
    }
    ~AnimateTest() override
    {
        Engine::setCurrent(nullptr);
        // With an error_code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static fs::path makeDir()
    {
        // mkdtemp writes the unique name into this buffer, so it must be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lark-animate-XXXXXX";
        fs::path dir = mkdtemp(pattern);
        for (int i = 1; i <= 3; ++i) {
            // Four bytes a pixel: the second image is 20 by 8 and needs 640 bytes.
            Image image{10 * i, 8, std::vector<std::uint8_t>(10 * i * 8 * 4, 200)};
            EXPECT_TRUE(image.savePng((dir / ("frame" + std::to_string(i) + ".png")).string()));
        }
        fs::create_directories(dir / "data");
        return dir;
    }

    static EngineServices servicesFor(const fs::path& dir)
    {
        EngineServices services;
        services.files = std::make_unique<Files>(dir.string() + "/", (dir / "data").string() + "/");
        return services;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) engine_.director().tick(0.025f);
    }
    // Needs sprite_ to be set; a sprite without a texture counts as width 0.
    int shownWidth() const { return sprite_->getTexture() ? sprite_->getTexture()->width() : 0; }

    fs::path dir_;
    Engine engine_;
    Sprite* sprite_ = nullptr;
};

TEST_P(AnimateTest, ShowsEachFrameForItsDelayThenRestoresOrKeepsTheLast)
{
    const bool restore = GetParam();
    sprite_ = Sprite::create("frame1.png");
    engine_.director().getRunningScene()->addChild(sprite_);
    auto* animation =
        Animation::createWithFiles({"frame1.png", "frame2.png", "missing.png", "frame3.png"}, 0.1f, restore);
    ASSERT_EQ(animation->frames().size(), 3u) << "a missing file is left out";
    sprite_->runAction(Animate::create(animation));
    std::vector<int> widths;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        widths.push_back(shownWidth());
    }
    const int last = restore ? 10 : 30;
    // At 0.025 s a tick, a 0.1 s delay lasts four ticks, so the image changes on ticks 4 and 8.
    // Tick 12 ends the 0.3 s run and either brings back the 10 wide image the sprite began with or
    // leaves the 30 wide one.
    EXPECT_EQ(widths, (std::vector<int>{10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30, last}));
    EXPECT_EQ(sprite_->getContentSize().width, static_cast<float>(last));
}

TEST_P(AnimateTest, RepeatedAnimationCyclesThroughTheFrames)
{
    // This image is not part of the animation, so a width of 20 can only mean that the sprite's
    // own texture came back.
    sprite_ = Sprite::create("frame2.png");
    engine_.director().getRunningScene()->addChild(sprite_);
    auto* animation = Animation::createWithFiles({"frame1.png", "frame3.png"}, 0.1f, GetParam());
    sprite_->runAction(RepeatForever::create(Animate::create(animation)));
    std::vector<int> widths;
    frames(2);
    widths.push_back(shownWidth());
    for (int i = 0; i < 3; ++i) {
        frames(4);  // frames 6, 10, 14
        widths.push_back(shownWidth());
    }
    // The 0.2 s cycle starts over after frames 8 and 16.
    EXPECT_EQ(widths, (std::vector<int>{10, 30, 10, 30}));
    frames(2);
    EXPECT_EQ(shownWidth(), GetParam() ? 20 : 30) << "at the end of the second cycle";
}

INSTANTIATE_TEST_SUITE_P(RestoreOrNot, AnimateTest, ::testing::Bool());

}  // namespace
}  // namespace lark
