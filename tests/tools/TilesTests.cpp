// TilesTests.cpp
// The tile maker: the committed tiles are its output, and its tiles have the shape they promise.
#include "tools/tiles/Tiles.h"

#include "engine/platform/Files.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Tools::Tests
{
namespace
{

const std::string Assets = WORDFRAME_SOURCE_ASSETS;

// A hand-edited or stale tile in assets/ fails here: run `maketiles assets` after changing a shape.
TEST(Tiles, TheCommittedTilesAreWhatTheMakerDraws)
{
    for (const ::Tiles::TileShape& shape : ::Tiles::GameTiles())
    {
        const std::string base = Engine::Files::Join(Assets, shape.Path);
        const auto bytes = Engine::Files::ReadAllBytes(base + ".png");
        ASSERT_TRUE(bytes) << base;
        const auto committed = Engine::ImageDecoder::Decode(*bytes);
        ASSERT_NE(committed, nullptr) << base;
        EXPECT_EQ(committed->Width(), shape.Size);
        EXPECT_EQ(committed->Pixels(), ::Tiles::Render(shape)) << base;
        EXPECT_EQ(Engine::Files::ReadAllText(base + ".border.json"), ::Tiles::BorderJson(shape)) << base;
    }
}

TEST(Tiles, CornersAreClearTheFaceIsWhiteTheLipIsShadedAndTheBorderHoldsThem)
{
    const ::Tiles::TileShape shape{"Test", 40, 10, 4, 0.5f};
    const auto pixels = ::Tiles::Render(shape);
    const auto at = [&](int x, int y) { return &pixels[static_cast<size_t>(y * shape.Size + x) * 4]; };
    const struct
    {
        int x, y;
        uint8_t value, alpha;
    } cases[] = {{0, 0, 255, 0},     {39, 0, 255, 0},   {20, 20, 255, 255}, {20, 0, 255, 255},
                 {20, 37, 128, 255}, {0, 20, 255, 255}, {39, 39, 128, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(at(c.x, c.y)[0], c.value) << c.x << "," << c.y;
        EXPECT_EQ(at(c.x, c.y)[3], c.alpha) << c.x << "," << c.y;
    }
    // The edge of a corner is partly covered: anti-aliased, not stepped.
    const uint8_t edge = at(1, 4)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_EQ(::Tiles::Border(shape), (Engine::SpriteBorder{10, 14, 10, 10}));
}

} // namespace
} // namespace Tools::Tests
