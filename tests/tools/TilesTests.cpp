// TilesTests.cpp
// The tile maker: the committed tiles are its output, and its tiles have the shape they promise.
#include "tools/tiles/Tiles.h"

#include "engine/platform/Files.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "game/ui/Theme.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Tools::Tests
{
namespace
{

const std::string Assets = WORDFRAME_SOURCE_ASSETS;

// A hand-edited or stale picture in assets/ fails here: run `maketiles assets` after changing a
// shape, a picture or a colour of the theme.
TEST(Tiles, TheCommittedArtIsWhatTheMakerDraws)
{
    for (const ::Tiles::Picture& picture : ::Tiles::GameArt(VantorelLab::Theme::Game()))
    {
        const std::string base = Engine::Files::Join(Assets, picture.Path);
        const auto bytes = Engine::Files::ReadAllBytes(base + ".png");
        ASSERT_TRUE(bytes) << base;
        const auto committed = Engine::ImageDecoder::Decode(*bytes);
        ASSERT_NE(committed, nullptr) << base;
        EXPECT_EQ(committed->Width(), picture.Width) << base;
        EXPECT_EQ(committed->Height(), picture.Height) << base;
        EXPECT_TRUE(committed->Pixels() == picture.Pixels) << base << " differs from what the maker draws";
        if (picture.Border)
        {
            EXPECT_EQ(Engine::Files::ReadAllText(base + ".border.json"), ::Tiles::BorderJson(*picture.Border))
                << base;
        }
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

TEST(Tiles, AShadowedFrameKeepsItsShadowInsideTheBorderBlackAndStrongestBelowTheFace)
{
    const ::Tiles::TileShape shape{"Test", 40, 10, 0, 1.0f, 8, 4, 0.4f};
    ASSERT_EQ(shape.Side(), 40 + 2 * 12);
    const auto pixels = ::Tiles::Render(shape);
    const auto at = [&](int x, int y) { return &pixels[static_cast<size_t>(y * shape.Side() + x) * 4]; };
    // The face: white and opaque; the picture's corner: nothing.
    EXPECT_EQ(at(32, 32)[0], 255);
    EXPECT_EQ(at(32, 32)[3], 255);
    EXPECT_EQ(at(0, 0)[3], 0);
    // Just below the face the shadow is black and partly clear, stronger than just above it.
    const uint8_t* below = at(32, 12 + 40 + 2);
    const uint8_t* above = at(32, 12 - 2);
    EXPECT_EQ(below[0], 0);
    EXPECT_GT(below[3], 0);
    EXPECT_LT(below[3], 255 * 0.4f + 1);
    EXPECT_GT(below[3], above[3]);
    // The border holds the margin and the corner, so stretching never moves the shadow.
    EXPECT_EQ(::Tiles::Border(shape), (Engine::SpriteBorder{22, 22, 22, 22}));
}

} // namespace
} // namespace Tools::Tests
