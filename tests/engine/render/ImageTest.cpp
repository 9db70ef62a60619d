/*
 * Checks that pictures survive being written and read back, and that bad input yields an empty
 * result instead of a picture. Pixels built in memory go to disk through savePng and come back
 * through Image::decodeFile, while JPEG bytes are made here with libjpeg and handed straight to
 * Image::decode. Tests that save do so in a TempDir of their own, and count its entries where
 * leftover files matter.
 */
#include "engine/testing/AppHarness.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lark::testing {
namespace {

namespace fs = std::filesystem;

// Compresses in memory and returns the bytes. The rows must be tightly packed at four bytes a
// pixel; the alpha byte is skipped, since the JPEG made here stores colour only.
std::vector<std::uint8_t> encodeJpeg(const Image& rgbaImage)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = rgbaImage.width;
    info.image_height = rgbaImage.height;
    info.input_components = 4;
    // A libjpeg-turbo extension. It has to be set before jpeg_set_defaults, which derives the
    // stored colour space from it.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(&rgbaImage.rgba[info.next_scanline * rgbaImage.width * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_finish_compress settles the final pointer and size, so the copy must come after it. The
    // library allocated the buffer with malloc and leaves it to the caller, hence the free below.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// Gives each channel its own slope, so swapped channels, rows or columns would show. At 37 x 23
// nothing wraps: red ends at 36 * 7 = 252 and alpha falls only to 219.
Image gradient(int w, int h)
{
    Image image = solidImage(w, h, {0, 0, 0, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.rgba[(y * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

TEST(ImageTest, PngRoundTripsAtEveryCompressionLevel)
{
    TempDir dir;
    const Image original = gradient(37, 23);
    // Zlib level 0 stores without compressing and 9 compresses hardest; the pixels must come back
    // the same from both.
    for (int level : {0, 1, 6, 9}) {
        const std::string path = dir.path() + "level" + std::to_string(level) + ".png";
        ASSERT_TRUE(original.savePng(path, level));
        auto back = Image::decodeFile(path);
        ASSERT_TRUE(back) << level;
        EXPECT_EQ(back->width, 37);
        EXPECT_EQ(back->height, 23);
        EXPECT_EQ(back->rgba, original.rgba) << level;
    }
    // Only the PNGs themselves remain: no temporary files beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
}

TEST(ImageTest, JpegDecodesToOpaqueRgba)
{
    const Image original = solidImage(16, 8, {200, 40, 90, 255});
    const auto bytes = encodeJpeg(original);
    auto image = Image::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    const Color4B p = pixelAt(*image, 5, 5);
    // JPEG is lossy, so the colours get a tolerance, while the alpha filled in by the decoder must
    // be exact.
    EXPECT_NEAR(p.r, 200, 4);
    EXPECT_NEAR(p.g, 40, 4);
    EXPECT_NEAR(p.b, 90, 4);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageTest, BadDataDecodesToNothing)
{
    const std::vector<std::uint8_t> cases[] = {{}, {'h', 'e', 'l', 'l', 'o'}, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0}};
    for (const auto& bytes : cases) EXPECT_FALSE(Image::decode(bytes.data(), bytes.size()));
    const auto jpeg = encodeJpeg(solidImage(8, 8, {1, 2, 3, 255}));
    // Twenty bytes hold just the start marker and the JFIF segment, so the data ends before the
    // picture's size is given.
    const std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + 20);
    EXPECT_FALSE(Image::decode(truncated.data(), truncated.size()));
    EXPECT_FALSE(Image::decodeFile("/nonexistent/file.png"));
}

// A damaged header that claims a huge picture is refused before the
// pixels are allocated, for both formats.
TEST(ImageTest, ClaimedSizeBeyondTheSideCapDecodesToNothing)
{
    // Overwrites length bytes at the given offset, highest byte first, as both formats store
    // numbers: 60000 in two bytes becomes EA 60.
    const auto bigEndian = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int length) {
        for (int i = 0; i < length; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
    };
    TempDir dir;
    ASSERT_TRUE(solidImage(8, 8, {1, 2, 3, 255}).savePng(dir.path() + "small.png"));
    std::ifstream in(dir.path() + "small.png", std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // IHDR: length and type at 8, width at 16, height at 20, CRC over type and fields at 29.
    bigEndian(png, 16, 60000, 4);
    bigEndian(png, 20, 60000, 4);
    // The checksum covers the 4 type bytes and 13 field bytes from offset 12. It must be redone
    // after the edits, or the file would be refused for its checksum and not for its size.
    bigEndian(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), 4);

    auto jpeg = encodeJpeg(solidImage(8, 8, {1, 2, 3, 255}));
    // The bound keeps i + 8, the last byte patched, inside the data.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: height at 5, width at 7
            bigEndian(jpeg, i + 5, 60000, 2);
            bigEndian(jpeg, i + 7, 60000, 2);
            break;
        }
    }
    EXPECT_FALSE(Image::decode(png.data(), png.size()));
    EXPECT_FALSE(Image::decode(jpeg.data(), jpeg.size()));
    // A side of exactly kMaxSide is still accepted, so the cap is inclusive.
    const Image largest = solidImage(Image::kMaxSide, 1, {1, 2, 3, 255});
    ASSERT_TRUE(largest.savePng(dir.path() + "largest.png"));
    EXPECT_TRUE(Image::decodeFile(dir.path() + "largest.png"));
}

TEST(ImageTest, FailedSaveKeepsTheOldFileAndLeavesNoPartialFile)
{
    TempDir dir;
    const std::string path = dir.path() + "drawing.png";
    ASSERT_TRUE(solidImage(4, 4, {9, 9, 9, 255}).savePng(path));
    Image broken = solidImage(4, 4, {1, 1, 1, 255});
    // A 4 x 4 picture needs 64 bytes.
    broken.rgba.resize(10);  // does not match its size
    EXPECT_FALSE(broken.savePng(path));
    EXPECT_FALSE(solidImage(4, 4, {1, 1, 1, 255}).savePng(dir.path() + "missing/folder.png"));
    auto kept = Image::decodeFile(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(pixelAt(*kept, 0, 0), (Color4B{9, 9, 9, 255}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace lark::testing
