// ImageDecoderTests.cpp
// Decoding JPEG and PNG bytes into textures, and what does not decode.
#include "engine/sdl/ImageDecoder.h"

#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Files;
using Engine::ImageDecoder;
using Engine::Images;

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
        EXPECT_EQ(texture->Pixels().size(), static_cast<size_t>(c.width * c.height * 4));
    }
}

TEST(ImageDecoder, PixelsAreRgbaWithTheTopRowFirst)
{
    const auto texture = ImageDecoder::Decode(Fixture("Levels/Photos/2.png"));
    ASSERT_NE(texture, nullptr);
    const auto& pixels = texture->Pixels();
    const auto pixel = [&](int x, int y)
    { return std::vector<uint8_t>(&pixels[(y * 3 + x) * 4], &pixels[(y * 3 + x) * 4 + 4]); };
    EXPECT_EQ(pixel(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(2, 0)[3], 0);
    EXPECT_EQ(pixel(1, 3), (std::vector<uint8_t>{0, 0, 255, 255}));
    const auto jpeg = ImageDecoder::Decode(Fixture("Levels/Photos/1.jpg"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_NEAR(jpeg->Pixels()[1], 200, 3); // green survives the lossy round trip
    EXPECT_EQ(jpeg->Pixels()[3], 255);
}

TEST(ImageDecoder, BytesThatAreNoJpegOrPngGiveNone)
{
    auto truncatedPng = Fixture("Levels/Photos/2.png");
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
    auto upload = std::make_shared<int>(1);
    texture->SetUpload(upload);
    EXPECT_EQ(texture->Upload(), upload.get());
    texture->Destroy();
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(texture->Upload(), nullptr);
    EXPECT_EQ(upload.use_count(), 1);
}

TEST(ImageDecoder, OnlyAWholeJpegOrPngIsWhole)
{
    const auto jpeg = Fixture("Levels/Photos/1.jpg");
    const auto png = Fixture("Levels/Photos/2.png");
    const auto cut = [](std::vector<uint8_t> bytes, size_t size)
    {
        bytes.resize(size);
        return bytes;
    };
    const std::string page = "<html><body>502 Bad Gateway</body></html>";
    EXPECT_TRUE(Images::IsWhole(jpeg));
    EXPECT_TRUE(Images::IsWhole(png));
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } notWhole[] = {{"a JPEG cut in half", cut(jpeg, jpeg.size() / 2)},
                    {"a JPEG one byte short", cut(jpeg, jpeg.size() - 1)},
                    {"a PNG cut in half", cut(png, png.size() / 2)},
                    {"an error page", std::vector<uint8_t>(page.begin(), page.end())},
                    {"nothing", {}},
                    {"a JPEG's two end bytes alone", {0xFF, 0xD9}}};
    for (const auto& c : notWhole)
        EXPECT_FALSE(Images::IsWhole(c.bytes)) << c.what;
}

} // namespace
