// Thumbnails straight from a PNG: the rectangle asked for, averaged down,
// parts outside the picture transparent, never enlarged, and nothing for
// what is not a whole, drawable PNG.
#include "engine/core/ImageThumbnail.h"

#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// A picture whose left half is opaque black and right half transparent.
lark::Image halfInk(int width, int height)
{
    lark::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    return image;
}

std::vector<std::uint8_t> pngBytes(const lark::Image& image)
{
    lark::testing::TempDir temp;
    const std::string path = temp.file("image.png");
    EXPECT_TRUE(image.savePng(path));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint8_t alphaAt(const lark::Image& image, int x, int y)
{
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(ImageThumbnailTest, AveragesTheRectangleDownToTheSizeAsked)
{
    const std::vector<std::uint8_t> png = pngBytes(halfInk(400, 200));
    int seenWidth = 0, seenHeight = 0;
    const auto thumbnail = lark::ImageThumbnail::decodePng(png.data(), png.size(), [&](int width, int height) {
        seenWidth = width;
        seenHeight = height;
        return lark::ThumbnailRegion{100, 50, 200, 100, 4, 2};
    });
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(seenWidth, 400);
    EXPECT_EQ(seenHeight, 200);
    ASSERT_EQ(thumbnail->width, 4);
    ASSERT_EQ(thumbnail->height, 2);
    // Columns 100..299: the first two cells in the ink, the last two out of it.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(alphaAt(*thumbnail, 0, y), 255);
        EXPECT_EQ(alphaAt(*thumbnail, 1, y), 255);
        EXPECT_EQ(alphaAt(*thumbnail, 2, y), 0);
        EXPECT_EQ(alphaAt(*thumbnail, 3, y), 0);
    }
}

TEST(ImageThumbnailTest, OutsideThePictureIsTransparentAndNothingIsEnlarged)
{
    const std::vector<std::uint8_t> png = pngBytes(halfInk(8, 8));
    // Half the rectangle lies left of the picture, over its inked half.
    const auto thumbnail = lark::ImageThumbnail::decodePng(
        png.data(), png.size(), [](int, int) { return lark::ThumbnailRegion{-4, 0, 8, 8, 2, 1}; });
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(alphaAt(*thumbnail, 0, 0), 0);
    EXPECT_EQ(alphaAt(*thumbnail, 1, 0), 255);
    const auto small = lark::ImageThumbnail::decodePng(
        png.data(), png.size(), [](int, int) { return lark::ThumbnailRegion{0, 0, 4, 4, 400, 400}; });
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 4);
    EXPECT_EQ(small->height, 4);
}

TEST(ImageThumbnailTest, WhatGivesNoThumbnail)
{
    const std::vector<std::uint8_t> png = pngBytes(halfInk(16, 16));
    const auto whole = [](int width, int height) { return lark::ThumbnailRegion{0, 0, width, height, 4, 4}; };
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A header claiming 100000 x 100000 pixels.
    std::vector<std::uint8_t> huge(png.begin(), png.begin() + 33);
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;
    huge[20] = 0, huge[21] = 1, huge[22] = 0x86, huge[23] = 0xa0;
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_FALSE(lark::ImageThumbnail::decodePng(truncated.data(), truncated.size(), whole));
    EXPECT_FALSE(lark::ImageThumbnail::decodePng(huge.data(), huge.size(), whole));
    EXPECT_FALSE(lark::ImageThumbnail::decodePng(notPng.data(), notPng.size(), whole));
    EXPECT_FALSE(lark::ImageThumbnail::decodePng(png.data(), png.size(),
                                                 [](int, int) { return lark::ThumbnailRegion{0, 0, 0, 0, 4, 4}; }));
}

}  // namespace
