/*
 * Tests the texture cache through a headless engine: the order in which asynchronous loads
 * complete, lookups that must not load, sprites made from missing or broken images, and teardown
 * with loads pending. The fixture writes twenty PNG files into a temporary assets folder and then
 * starts a host on it, so tests name images relative to that folder. Queued completions are
 * delivered by host_->frame(), which is why tests step frames before looking at results.
 */
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lark::testing {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
    {
        // Image i is i + 1 pixels wide and 2 high, so the width of a texture tells which file it
        // came from: img5.png gives 6 by 2.
        for (int i = 0; i < 20; ++i) solidImage(i + 1, 2, {255, 0, 0, 255}).savePng(imagePath(i));
        host_ = std::make_unique<HeadlessHost>(HostOptions{{320, 240}, assets_.path(), data_.path()});
    }

    std::string imagePath(int i) const { return assets_.path() + imageName(i); }
    static std::string imageName(int i) { return "img" + std::to_string(i) + ".png"; }
    TextureCache& cache() { return host_->engine().textures(); }

    // Declared before host_, so the folders outlive the host that works in them.
    TempDir assets_, data_;
    std::unique_ptr<HeadlessHost> host_;
};

struct Delivery {
    std::string name;
    Texture* texture;
};

TEST_F(TextureCacheTest, AsyncCompletionsArriveInRequestOrderWithFailuresAsNull)
{
    std::vector<Delivery> deliveries;
    std::vector<std::string> requested;
    // The remainder 1 picks 1, 4, 7 and so on up to 19, so seven failures are spread among
    // thirteen loads that succeed.
    for (int i = 0; i < 20; ++i) {
        // Every third request names a file that is not there.
        const std::string name = i % 3 == 1 ? "missing" + std::to_string(i) + ".png" : imageName(i);
        requested.push_back(name);
        // The name is captured by value because the callback runs after this loop pass has ended.
        cache().addImageAsync(name, [&deliveries, name](Texture* t) { deliveries.push_back({name, t}); });
    }
    EXPECT_TRUE(deliveries.empty());  // never from inside the request
    for (std::size_t frame = 1; frame <= requested.size(); ++frame) {
        host_->frame();
        ASSERT_EQ(deliveries.size(), frame) << "one completion a frame";
    }
    // One frame more than there are requests shows that no completion is delivered twice.
    host_->frame();
    ASSERT_EQ(deliveries.size(), requested.size());
    for (std::size_t i = 0; i < requested.size(); ++i) {
        EXPECT_EQ(deliveries[i].name, requested[i]);
        if (i % 3 == 1) {
            EXPECT_EQ(deliveries[i].texture, nullptr) << requested[i];
        } else {
            ASSERT_NE(deliveries[i].texture, nullptr) << requested[i];
            EXPECT_EQ(deliveries[i].texture->width(), static_cast<int>(i) + 1);
            EXPECT_EQ(cache().getTextureForKey(requested[i]), deliveries[i].texture);
        }
    }
}

TEST_F(TextureCacheTest, CachedImageCompletesAtOnceUnlessEarlierRequestsWait)
{
    Texture* loaded = cache().addImage(imageName(3));
    ASSERT_NE(loaded, nullptr);
    std::vector<std::string> order;
    cache().addImageAsync(imageName(3), [&](Texture* t) {
        EXPECT_EQ(t, loaded);
        order.push_back("cached-alone");
    });
    // No frame has run since the request, so the callback was called from inside addImageAsync.
    ASSERT_EQ(order, std::vector<std::string>{"cached-alone"});

    cache().addImageAsync(imageName(4), [&](Texture*) { order.push_back("fresh"); });
    cache().addImageAsync(imageName(3), [&](Texture*) { order.push_back("cached-behind"); });
    // Image 3 is cached, yet its second request must wait behind image 4; completing it now would
    // break the request order.
    EXPECT_EQ(order.size(), 1u);
    host_->frame();
    host_->frame();
    EXPECT_EQ(order, (std::vector<std::string>{"cached-alone", "fresh", "cached-behind"}));
}

TEST_F(TextureCacheTest, LookupNeverReadsTheDisk)
{
    EXPECT_EQ(cache().getTextureForKey(imageName(5)), nullptr);
    Sprite* notLoaded = Sprite::createWithCachedImage(imageName(5));
    EXPECT_EQ(notLoaded->getTexture(), nullptr);
    EXPECT_EQ(notLoaded->getContentSize(), Size());

    Texture* loaded = cache().addImage(imageName(5));
    ASSERT_NE(loaded, nullptr);
    // With the file gone, the hits below can come only from the cache.
    std::filesystem::remove(imagePath(5));
    EXPECT_EQ(cache().getTextureForKey(imageName(5)), loaded);
    Sprite* fromCache = Sprite::createWithCachedImage(imageName(5));
    EXPECT_EQ(fromCache->getTexture(), loaded);
    EXPECT_EQ(fromCache->getContentSize(), Size(6, 2));
    // The synchronous load shares the cached texture too, file or no file.
    EXPECT_EQ(Sprite::create(imageName(5))->getTexture(), loaded);
}

TEST_F(TextureCacheTest, MissingImageGivesSpriteWithoutTexture)
{
    // An absent file, an empty name and a path that climbs out of the assets folder each give a
    // sprite, never null, with no texture and the default size.
    for (const char* name : {"nothing.png", "", "../outside.png"}) {
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr) << name;
        EXPECT_EQ(sprite->getContentSize(), Size()) << name;
    }
    std::FILE* f = std::fopen((assets_.path() + "junk.png").c_str(), "w");
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_EQ(Sprite::create("junk.png")->getTexture(), nullptr);
    EXPECT_EQ(cache().addImage("junk.png"), nullptr);
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithRequestsInFlightIsSafe)
{
    int delivered = 0;
    for (int i = 0; i < 20; ++i) cache().addImageAsync(imageName(i), [&](Texture*) { ++delivered; });
    // Destroys the engine before any frame has run, so the twenty pending completions must be
    // dropped, not called.
    host_.reset();
    EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace lark::testing
