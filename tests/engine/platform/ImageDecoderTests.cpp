// ImageDecoderTests.cpp
// Decoding JPEG and PNG bytes into textures, and what does not decode.
#include "engine/sdl/ImageDecoder.h"

#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Files;
using Engine::ImageDecoder;
using Engine::Images;

// A missing fixture makes value() throw, so the test fails at once and does not go on to decode an
// empty buffer.
std::vector<uint8_t> Fixture(const std::string& path)
{
    return Files::ReadAllBytes(Files::Join(WORDFRAME_TEST_SOURCE_ASSETS, path)).value();
}

TEST(ImageDecoder, JpegAndPngDecodeToTheirSize)
{
    const struct
    {
        const char* path;
        int width;
        int height;
    } cases[] = {{"Levels/Photos/1.jpg", 7, 5}, {"Levels/Photos/2.png", 3, 4}};
    for (const auto& c : cases)
    {
        const auto texture = ImageDecoder::Decode(Fixture(c.path));
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
        // Four bytes a pixel and no padding between rows: 7 by 5 gives 140 bytes and 3 by 4 gives
        // 48.
        EXPECT_EQ(texture->Pixels().size(), static_cast<size_t>(c.width * c.height * 4));
    }
}

TEST(ImageDecoder, PixelsAreRgbaWithTheTopRowFirst)
{
    const auto texture = ImageDecoder::Decode(Fixture("Levels/Photos/2.png"));
    ASSERT_NE(texture, nullptr);
    const auto& pixels = texture->Pixels();
    // The 3 is the width of this image, so the helper fits no other. Pixel (1, 3) starts at (3 * 3
    // + 1) * 4 = byte 40, which lies in the bottom row; a flipped image would return a different
    // row.
    const auto pixel = [&](int x, int y) {
        return std::vector<uint8_t>(&pixels[(y * 3 + x) * 4], &pixels[(y * 3 + x) * 4 + 4]);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Only the alpha is compared, as the colour of a fully clear pixel cannot be seen.
    EXPECT_EQ(pixel(2, 0)[3], 0);
    EXPECT_EQ(pixel(1, 3), (std::vector<uint8_t>{0, 0, 255, 255}));
    const auto jpeg = ImageDecoder::Decode(Fixture("Levels/Photos/1.jpg"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_NEAR(jpeg->Pixels()[1], 200, 3); // green survives the lossy round trip
    // JPEG has no alpha channel, so the decoder has to fill in an opaque one.
    EXPECT_EQ(jpeg->Pixels()[3], 255);
}

TEST(ImageDecoder, APaletteAndATransparentColourBecomeAlpha)
{
    const struct
    {
        const char* path;
        // The palette image gives three pixels with alpha 255, 128 and 0, the colour-key image an
        // opaque one and a clear one. Clear pixels keep their colour, so the 0, 0, 255 and the 40,
        // 50, 60 are expected as well.
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"Images/palette.png", {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}},
        {"Images/colour-key.png", {10, 20, 30, 255, 40, 50, 60, 0}},
    };
    for (const auto& c : cases)
    {
        const auto texture = ImageDecoder::Decode(Fixture(c.path));
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_EQ(texture->Pixels(), c.pixels) << c.path;
    }
}

TEST(ImageDecoder, SavedPngPixelsDecodeAgainUnchangedAndAWrongSizeWritesNothing)
{
    const EngineTests::TempFolder folder;
    const std::string path = Files::Join(folder.Path(), "saved.png");
    // Two by two: opaque red, half-transparent green, clear, opaque white.
    const std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_TRUE(ImageDecoder::SavePng(2, 2, pixels, path));
    const auto texture = ImageDecoder::Decode(Files::ReadAllBytes(path).value());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // Equality is exact, so the colour may not be multiplied by the alpha on the way: the green of
    // 255 at alpha 128 has to come back as 255.
    EXPECT_EQ(texture->Pixels(), pixels);

    const std::string wrong = Files::Join(folder.Path(), "wrong.png");
    // Three by two needs 24 bytes and there are only 16. The mismatch has to be noticed before the
    // file is created, as the next check shows.
    EXPECT_FALSE(ImageDecoder::SavePng(3, 2, pixels, wrong));
    EXPECT_FALSE(Files::Exists(wrong));
}

TEST(ImageDecoder, BytesThatAreNoJpegOrPngGiveNone)
{
    auto truncatedPng = Fixture("Levels/Photos/2.png");
    // The first half still begins with the PNG signature, so the format is recognised and it is
    // the missing rest that has to be noticed.
    truncatedPng.resize(truncatedPng.size() / 2);
    const std::vector<uint8_t> bitmapHeader = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}},
                 {"garbage", Fixture("Settings/Fake.png")},
                 {"truncated png", truncatedPng},
                 {"another format", bitmapHeader}};
    for (const auto& c : cases)
        EXPECT_EQ(ImageDecoder::Decode(c.bytes), nullptr) << c.name;
}

TEST(Texture, DestroyingDropsThePixelsAndTheUpload)
{
    auto texture = ImageDecoder::Decode(Fixture("Levels/Photos/2.png"));
    ASSERT_NE(texture, nullptr);
    // The test keeps its own share of the upload, so that the count can be read after the texture
    // has let go.
    auto upload = std::make_shared<int>(1);
    texture->SetUpload(upload);
    EXPECT_EQ(texture->Upload(), upload.get());
    texture->Destroy();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(texture->Upload(), nullptr);
    // The local pointer is the last owner left. A null from Upload() alone would not prove that
    // the texture gave up its share.
    EXPECT_EQ(upload.use_count(), 1);
}

// A JPEG whose EXIF segment carries a whole JPEG thumbnail, as cameras write them.
std::vector<uint8_t> WithThumbnail(const std::vector<uint8_t>& jpeg)
{
    // The length of 6 keeps the two zero bytes that belong to the identifier.
    const std::string exif("Exif\0\0", 6);
    // A segment's length counts its own two bytes and the content but not the marker before it. It
    // has to fit in 16 bits, so the thumbnail may have at most 65527 bytes.
    const size_t length = 2 + exif.size() + jpeg.size();
    // The start of the image, the segment's marker and its length, high byte first. A JPEG of 300
    // bytes would give 2 + 6 + 300 = 308, written as 0x01 0x34.
    std::vector<uint8_t> bytes = {
        0xFF, 0xD8, 0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
    // The outer image continues after its own start marker, which was already written at the
    // front; hence the two bytes skipped.
    bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
    return bytes;
}

TEST(ImageDecoder, OnlyAWholeJpegOrPngIsWhole)
{
    const auto jpeg = Fixture("Levels/Photos/1.jpg");
    const auto png = Fixture("Levels/Photos/2.png");
    const auto progressive = Fixture("Images/progressive.jpg");
    const auto thumbnailed = WithThumbnail(jpeg);
    // Takes its bytes by value, so the fixture stays intact for the other rows. The size must not
    // exceed the original, or resize would append zeros.
    const auto cut = [](std::vector<uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const auto trailed = [](std::vector<uint8_t> bytes) {
        bytes.insert(bytes.end(), {'\n', 0, 0, 0xFF});
        return bytes;
    };
    const std::string page = "<html><body>502 Bad Gateway</body></html>";
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // The end bytes alone decide nothing. The thumbnail starts at byte 12 (2 start, 2 marker,
        // 2 length, 6 identifier), so the cut at 12 + jpeg.size() ends in a valid end marker
        // although the outer image is missing. The rows with trailing bytes are the reverse:
        // whole, yet not ending in the marker.
        bool whole;
    } cases[] = {{"a JPEG", jpeg, true},
                 {"a PNG", png, true},
                 {"a progressive JPEG", progressive, true},
                 {"a JPEG with a thumbnail", thumbnailed, true},
                 {"a JPEG with bytes after its end", trailed(jpeg), true},
                 {"a PNG with bytes after its end", trailed(png), true},
                 {"a JPEG cut in half", cut(jpeg, jpeg.size() / 2), false},
                 {"a JPEG one byte short", cut(jpeg, jpeg.size() - 1), false},
                 {"a progressive JPEG cut between scans", cut(progressive, progressive.size() - 40), false},
                 {"a JPEG cut right after its thumbnail's end", cut(thumbnailed, 12 + jpeg.size()), false},
                 {"a PNG cut in half", cut(png, png.size() / 2), false},
                 {"an error page", std::vector<uint8_t>(page.begin(), page.end()), false},
                 {"nothing", {}, false},
                 {"a JPEG's two end bytes alone", {0xFF, 0xD9}, false},
                 {"a JPEG's start and end alone", {0xFF, 0xD8, 0xFF, 0xD9}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Images::IsWhole(c.bytes), c.whole) << c.what;
}

TEST(Images, AHeaderClaimingMoreThanTheLimitIsRefusedBeforeDecoding)
{
    auto hugePng = Fixture("Levels/Photos/2.png");
    // The width is four bytes, high byte first, at offsets 16 to 19. The last one stays 3, so the
    // result is 0x13 * 256 + 3 = 4867. The chunk's checksum is not updated, so the size has to be
    // readable without a matching one.
    hugePng[18] = 0x13; // width 0x1303 = 4867 px
    const struct
    {
        // A label for the trace here, not the path of a file.
        const char* path;
        std::vector<uint8_t> bytes;
        Engine::Vector2Int size;
        // Expected of both the size check and the decoding. The rows are at most 7 px or at least
        // 4867 px a side at their widest, so the exact limit is not pinned down by this test.
        bool decodes;
    } cases[] = {{"a JPEG", Fixture("Levels/Photos/1.jpg"), {7, 5}, true},
                 {"a progressive JPEG", Fixture("Images/progressive.jpg"), {7, 5}, true},
                 {"a PNG", Fixture("Levels/Photos/2.png"), {3, 4}, true},
                 {"a JPEG claiming 5000 px a side", Fixture("Images/claims-5000.jpg"), {5000, 5000}, false},
                 {"a PNG claiming 4867 px wide", hugePng, {4867, 4}, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const auto size = Images::HeaderSize(c.bytes);
        // The size is dereferenced below, so a header that cannot be read ends the test here.
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->x, c.size.x);
        EXPECT_EQ(size->y, c.size.y);
        EXPECT_EQ(Images::HasSaneSize(c.bytes), c.decodes);
        EXPECT_EQ(Images::Decode(c.bytes) != nullptr, c.decodes);
    }
    EXPECT_FALSE(Images::HeaderSize(Fixture("Settings/Fake.png")).has_value());
}

} // namespace
