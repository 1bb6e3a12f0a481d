// RenderTests.cpp
// Headless frames saved as PNG and checked by their pixels: images, group alpha, texts, 9-slices, clipping,
// photos decoded from their files; which frames are presented and which skipped.
#include "engine/sdl/SdlShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/routine/RepeatingCalls.h"
#include "engine/sdl/SdlFont.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/SavedFrame.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using EngineTests::Frame;
using EngineTests::Rgba;

// Colours are compared as four bytes, red first and alpha last. A pixel that nothing was drawn on
// reads as Black with full alpha.
constexpr Rgba Black{0, 0, 0, 255};
constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Green{0, 255, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};

/** A texture of `width` × `height` whose pixel at (x, y from the top) is `paint(x, y)`. */
std::shared_ptr<Engine::Texture> Painted(int width, int height, const std::function<Rgba(int, int)>& paint)
{
    // Rows run from the top and pixels from the left, four bytes each, so 10 × 8 pixels give 320
    // bytes.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const uint8_t channel : paint(x, y))
                pixels.push_back(channel);
    return std::make_shared<Engine::Texture>(width, height, std::move(pixels));
}

// Gives each test a shell with a 360 × 640 window and one canvas. Rectangles and Frame::At count y
// from the bottom of the screen, while Painted counts it from the top, which is why several tests
// turn y over.
class RenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        shell = EngineTests::HeadlessShell(folder.Path(), 360, 640);
        ASSERT_NE(shell, nullptr);
        canvasObject = &Scene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvasObject->AddComponent<Engine::Canvas>();
    }

    Engine::Scene& Scene() { return shell->GetApplication().GetScene(); }

    /** A rectangle anchored at the parent's lower-left corner, so that `area` is in screen pixels. */
    Engine::RectTransform& Place(const std::string& name, Rect area, Engine::Transform* parent = nullptr)
    {
        // A child is placed relative to its parent, so the parent's corner is taken off: an area
        // at (100, 100) in a parent at (100, 200) gets the position (0, -100). The parent must
        // have a RectTransform, as the cast is unchecked. The canvas starts at the origin and
        // needs no correction.
        const Rect parentArea = parent ? static_cast<Engine::RectTransform*>(parent)->WorldRect() : Rect{};
        return Engine::CreateUIObject(
            Scene(), name, parent ? parent : &canvasObject->GetTransform(),
            {{0, 0}, {0, 0}, {0, 0}, {area.x - parentArea.x, area.y - parentArea.y}, area.Size()});
    }

    // Without a sprite the image is a plain rectangle in its colour, which several tests use as a
    // fill.
    Engine::Image& PlaceImage(const std::string& name, Rect area, Engine::Transform* parent = nullptr)
    {
        return Place(name, area, parent).GetGameObject().AddComponent<Engine::Image>();
    }

    Engine::Text& PlaceText(const std::string& name, Rect area, const std::string& content)
    {
        auto& text = Place(name, area).GetGameObject().AddComponent<Engine::Text>();
        // A fixed size and no wrapping keep each text on a single line.
        text.SetFontSize(24);
        text.SetWrapping(false);
        text.SetText(content);
        return text;
    }

    /** Runs a frame, saves it as PNG and decodes the file again. */
    Frame SavedFrame()
    {
        // The frame is run first so that changes made since the last one are in the picture; it
        // also moves time on by a frame.
        shell->GetApplication().RunFrames(1);
        return EngineTests::SaveAndDecode(*shell, folder / "frame.png");
    }

    /** Runs a frame. \returns whether the shell presented it. */
    bool Presented()
    {
        // Compares the shell's counter from before and after, so it tells a drawn frame from one
        // that ran but was skipped. Each call uses up one frame.
        const int64_t before = shell->FramesPresented();
        shell->GetApplication().RunFrames(1);
        return shell->FramesPresented() == before + 1;
    }

    // Declared before the shell and so destroyed after it; the saved pictures and test photos are
    // written here.
    EngineTests::TempFolder folder;
    std::unique_ptr<Engine::SdlShell> shell;
    // Not owned: the object belongs to the shell's scene. It dangles once the shell is gone, until
    // SetUp sets it again.
    Engine::GameObject* canvasObject = nullptr;
};

TEST_F(RenderTest, ImagesTextsAndGroupAlphaLandOnTheirPixels)
{
    const Rect photo{20, 520, 100, 80};
    PlaceImage("Photo", photo)
        .SetSprite(std::make_shared<Engine::Sprite>(Painted(10, 8,
                                                            [](int, int) {
                                                                return Rgba{0, 200, 100, 255};
                                                            }),
                                                    Rect{0, 0, 10, 8}));
    const Rect faded{200, 520, 100, 80};
    auto& group = Place("Group", faded);
    // The alpha sits on the group and not on the image, so the test fails if it is not handed down
    // to children.
    group.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    PlaceImage("Faded", faded, &group).SetColor({1, 0.5f, 0, 1});

    const Rect texts[] = {{10, 400, 340, 40}, {10, 300, 340, 40}, {10, 200, 340, 40}};
    PlaceText("Greek", texts[0], "Καλώς ορίσατε!");
    PlaceText("Cyrillic", texts[1], "Добре дошли!");
    PlaceText("Czech", texts[2], "Přijmout");

    const Frame frame = SavedFrame();
    ASSERT_EQ(frame.Width, 360);
    ASSERT_EQ(frame.Height, 640);
    // Two points near opposite corners inside the photo, then one pixel left of it (19 against 20)
    // and the first row above it (520 + 80 = 600).
    EXPECT_EQ(frame.At(25, 525), (Rgba{0, 200, 100, 255}));
    EXPECT_EQ(frame.At(115, 595), (Rgba{0, 200, 100, 255}));
    EXPECT_EQ(frame.At(19, 525), Black);
    EXPECT_EQ(frame.At(25, 600), Black);
    // Half the group's alpha over black halves each channel.
    const Rgba half = frame.At(250, 560);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[1], 64, 2);
    EXPECT_EQ(half[2], 0);

    int litInTexts = 0;
    for (const Rect& text : texts)
    {
        const int lit = frame.LitIn(text);
        // A minimum of ink shows that the text was drawn at all; it does not check the letters,
        // which have a test of their own below.
        EXPECT_GT(lit, 300) << "a text drew too little at y " << text.y;
        litInTexts += lit;
    }
    // Nothing but the images and the texts is lit.
    const int litOverall = frame.LitIn({0, 0, 360, 640});
    // The sum works because none of the five rectangles overlap; otherwise a pixel would be
    // counted twice. A stray pixel anywhere else makes the total larger.
    EXPECT_EQ(litOverall, litInTexts + frame.LitIn(photo) + frame.LitIn(faded));
}

TEST_F(RenderTest, ATurnedTextIsDrawnTurnedAboutItsMiddle)
{
    // A row of dashes: a wide, flat line, drawn as laid out and turned a quarter clockwise.
    const Rect flat{20, 200, 140, 140};
    const Rect upright{200, 200, 140, 140};
    PlaceText("Flat", flat, "————").SetAlignment(Engine::TextAnchor::MiddleCenter);
    Engine::Text& turned = PlaceText("Upright", upright, "————");
    turned.SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Turns are kept modulo four: 5 becomes 1.
    turned.SetQuarterTurns(5); // a whole turn more is the same
    EXPECT_EQ(turned.QuarterTurns(), 1);

    const Frame frame = SavedFrame();
    // Left and right of the centre, a band across; above and below it, a band down.
    const auto across = [&](Rect area) {
        return frame.LitIn({area.x, area.y + area.height / 2 - 12, 40, 24}) +
               frame.LitIn({area.xMax() - 40, area.y + area.height / 2 - 12, 40, 24});
    };
    // The same patches turned a quarter, at the bottom and top ends, where a vertical line shows.
    const auto down = [&](Rect area) {
        return frame.LitIn({area.x + area.width / 2 - 12, area.y, 24, 40}) +
               frame.LitIn({area.x + area.width / 2 - 12, area.yMax() - 40, 24, 40});
    };
    EXPECT_GT(across(flat), 20);
    // The zero checks matter as much as the counts: a text drawn both ways, or turned about a
    // corner, would put ink in the wrong patches or none in the right ones.
    EXPECT_EQ(down(flat), 0);
    EXPECT_GT(down(upright), 20);
    EXPECT_EQ(across(upright), 0);
}

TEST_F(RenderTest, ATextureThatOutlivesItsRendererIsUploadedAgainByTheNextOne)
{
    // Packed pictures stay loaded across applications; the upload of a gone renderer is no use.
    const auto sprite =
        std::make_shared<Engine::Sprite>(Painted(4, 4, [](int, int) { return Red; }), Rect{0, 0, 4, 4});
    PlaceImage("First", {10, 10, 20, 20}).SetSprite(sprite);
    EXPECT_EQ(SavedFrame().At(15, 15), Red);

    // Destroys the renderer while the sprite still holds its texture, which leaves the texture
    // with an upload that no longer exists.
    shell.reset();
    // Called by hand because it also replaces canvasObject, which pointed into the old scene.
    SetUp(); // a new shell, renderer and canvas
    // Placed elsewhere than the first image, so the pixel checked next can't be left over from the
    // first picture.
    PlaceImage("Again", {40, 40, 20, 20}).SetSprite(sprite);
    EXPECT_EQ(SavedFrame().At(45, 45), Red);
}

/** Writes a 64 x 48 JPEG at `path`: `left` on the left half, `right` on the right, a white line 2 px wide at
 * x = 20. */
void WriteJpeg(const std::string& path, Rgba left, Rgba right)
{
    const auto texture = Painted(64, 48, [&](int x, int) {
        return x == 20 || x == 21 ? Rgba{255, 255, 255, 255} : x < 32 ? left : right;
    });
    // The surface borrows this copy instead of owning it, so the vector must live until
    // SDL_FreeSurface. SDL also wants a pointer it may write through.
    std::vector<uint8_t> pixels = texture->Pixels();
    // The row length is 64 × 4 = 256 bytes. RGBA32 names the byte order red, green, blue, alpha on
    // every platform, which is how Painted lays out its pixels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 64, 48, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // JPEG loses detail even at quality 100, which is why the photos are compared with Near and
    // not for equality.
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 100), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Allows a difference of 24 in each colour channel, enough for JPEG's losses and far less than the
// distance between the colours used. Alpha is left out, as JPEG has none.
bool Near(Rgba a, Rgba b)
{
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(a[channel] - b[channel]) > 24)
            return false;
    return true;
}

TEST_F(RenderTest, APhotoIsDecodedFromItsFileAtTheSizeItIsDrawnAndAgainWhenDrawnLargerOrTheDeviceIsReset)
{
    const std::string path = folder / "photo.jpg";
    WriteJpeg(path, Red, Blue);
    // Load is given the path as well as the bytes; the picture is later decoded again from the
    // file at that path.
    const auto texture = Engine::Images::Load(path, *Engine::Files::ReadAllBytes(path));
    ASSERT_NE(texture, nullptr);
    // The size is known although no pixels are held in memory.
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_TRUE(texture->Pixels().empty()); // held once: in its upload
    const auto sprite = std::make_shared<Engine::Sprite>(texture, Rect{0, 0, 64, 48});
    // First drawn at an eighth of its size, then at its full size: the white line must be sharp again.
    Engine::Image& small = PlaceImage("Small", {0, 0, 8, 6});
    small.SetSprite(sprite);
    // At an eighth of the size, pixel 1 stands for columns 8 to 15, clear of the white line at 20.
    EXPECT_TRUE(Near(SavedFrame().At(1, 3), Red));
    // Hidden, so that the next frame draws the photo at the large size alone.
    small.GetGameObject().SetActive(false);
    PlaceImage("Large", {100, 100, 64, 48}).SetSprite(sprite);
    Frame frame = SavedFrame();
    // The image starts at x 100, so the line at column 20 is at 120. An enlarged copy of the small
    // picture would have smeared these two columns over a much wider stretch.
    EXPECT_TRUE(Near(frame.At(120, 124), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(frame.At(110, 124), Red));
    // 150 - 100 = 50 is past the middle at 32, on the right half.
    EXPECT_TRUE(Near(frame.At(150, 124), Blue));

    // A reset loses every texture: the photo is decoded again from its file, which now holds other colours.
    WriteJpeg(path, Blue, Red);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    frame = SavedFrame();
    EXPECT_TRUE(Near(frame.At(110, 124), Blue));
    EXPECT_TRUE(Near(frame.At(150, 124), Red));
    EXPECT_TRUE(texture->Pixels().empty());
}

TEST_F(RenderTest, APhotoWhoseFileIsGoneByItsFirstDrawDrawsNothingAndIsLoggedOnce)
{
    const std::string path = folder / "photo.jpg";
    WriteJpeg(path, Red, Blue);
    const auto texture = Engine::Images::Load(path, *Engine::Files::ReadAllBytes(path));
    ASSERT_NE(texture, nullptr);
    // Gone after a successful Load but before any draw, so the failure comes at the first decode.
    std::filesystem::remove(path);
    // Starts after loading and counts what is logged from here until the end of the test.
    const Engine::LogCapture log;
    PlaceImage("Photo", {0, 0, 64, 48})
        .SetSprite(std::make_shared<Engine::Sprite>(texture, Rect{0, 0, 64, 48}));
    // The first frame meets the missing file; the two after it show that the failure is neither
    // drawn nor logged again.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(Near(SavedFrame().At(10, 10), Red));
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 1);
    // The failed texture is marked destroyed.
    EXPECT_TRUE(texture->IsDestroyed());
}

TEST_F(RenderTest, OpaqueAndTranslucentPicturesBlendExactlyOverWhatIsUnderThem)
{
    // Opaque pictures are drawn without blending and translucent ones with it: every pixel must still be
    // what blending gives, whatever the group alpha, the tint or the channel order.
    const Rgba ground{40, 80, 160, 255};
    PlaceImage("Ground", {0, 0, 360, 640})
        .SetSprite(std::make_shared<Engine::Sprite>(Painted(36, 64, [&](int, int) { return ground; }),
                                                    Rect{0, 0, 36, 64}));
    const auto gradient = std::make_shared<Engine::Sprite>(
        Painted(16, 16,
                [](int x, int y) {
                    // 15 × 16 = 240 is the largest value, so the cast to a byte loses nothing.
                    // Each texel has its own red and green, which shows up a shifted or flipped
                    // picture.
                    return Rgba{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 200, 255};
                }),
        Rect{0, 0, 16, 16});
    const auto glass =
        std::make_shared<Engine::Sprite>(Painted(16, 16,
                                                 [](int x, int) {
                                                     // Alpha runs over the full range in steps of 17,
                                                     // from 0 in the first column to 15 × 17 = 255 in the
                                                     // last.
                                                     return Rgba{250, 20, 10, static_cast<uint8_t>(x * 17)};
                                                 }),
                                         Rect{0, 0, 16, 16});
    // Each case covers its rectangle with 16 × 16 texels at 4 pixels each.
    const struct
    {
        const char* name;
        std::shared_ptr<Engine::Sprite> sprite;
        float groupAlpha;
        Color tint;
        std::function<Rgba(int, int)> expected; // of the texel at (x, y from the top)
    } cases[] = {
        {"opaque",
         gradient,
         1,
         {1, 1, 1, 1},
         [](int x, int y) {
             return Rgba{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 200, 255};
         }},
        {"opaque in a faded group",
         gradient,
         0.5f,
         {1, 1, 1, 1},
         [&](int x, int y) {
             // Half the picture plus half the ground: in the last column red is (240 + 40) / 2 =
             // 140.
             return Rgba{static_cast<uint8_t>((x * 16 + ground[0]) / 2),
                         static_cast<uint8_t>((y * 16 + ground[1]) / 2),
                         static_cast<uint8_t>((200 + ground[2]) / 2), 255};
         }},
        {"opaque, tinted",
         gradient,
         1,
         {0.5f, 1, 0, 1},
         [](int x, int y) {
             // The tint multiplies each channel: red 16x × 0.5 = 8x, green unchanged, blue gone.
             return Rgba{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 16), 0, 255};
         }},
        {"translucent",
         glass,
         1,
         {1, 1, 1, 1},
         [&](int x, int) {
             // Ordinary alpha blending in whole numbers. Column 0 leaves the ground as it is,
             // column 15 covers it, and those between weigh the two by alpha.
             const auto mix = [&](int over, int under) {
                 return static_cast<uint8_t>((over * x * 17 + under * (255 - x * 17)) / 255);
             };
             return Rgba{mix(250, ground[0]), mix(20, ground[1]), mix(10, ground[2]), 255};
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // 64 pixels wide with a gap of 20; the fourth starts at 20 + 252 = 272 and ends at 336,
        // inside the 360 of the window.
        const Rect area{20.0f + 84.0f * static_cast<float>(i), 400, 64, 64};
        auto& group = Place(cases[i].name, area);
        group.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(cases[i].groupAlpha);
        auto& image = PlaceImage(cases[i].name, area, &group);
        image.SetSprite(cases[i].sprite);
        image.SetColor(cases[i].tint);
    }

    const Frame frame = SavedFrame();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The picture's first row is the highest on the screen, 400 + 64 - 1 = 463, and y is
        // counted down from there to match the texels.
        const int left = 20 + 84 * static_cast<int>(i), top = 463;
        // Wrong channels are counted so that a broken case gives one message instead of thousands.
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                const Rgba want = cases[i].expected(x / 4, y / 4), got = frame.At(left + x, top - y);
                // Two steps of leeway cover the rounding in the renderer and the truncation in the
                // expected values.
                for (size_t c = 0; c < 4; ++c)
                    wrong += std::abs(got[c] - want[c]) > 2 ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << cases[i].name;
    }
    // A point outside all four pictures still shows the ground unchanged.
    EXPECT_EQ(frame.At(10, 300), ground);
}

TEST_F(RenderTest, ATintedSpriteDrawsItsWhitePictureTimesItsTintAndTheImageColour)
{
    // A white frame: translucent edges, an opaque middle (copied unblended at full alpha), border 4.
    const Rgba ground{40, 80, 160, 255};
    PlaceImage("Ground", {0, 0, 360, 640})
        .SetSprite(std::make_shared<Engine::Sprite>(Painted(36, 64, [&](int, int) { return ground; }),
                                                    Rect{0, 0, 36, 64}));
    const Engine::Sprite white(Painted(12, 12,
                                       [](int x, int y) {
                                           // The outer four pixels on every side, exactly the
                                           // border given to the sprite, so the translucent part
                                           // and the slices coincide. An alpha of 102 is 0.4 of
                                           // 255.
                                           const bool edge = x < 4 || x >= 8 || y < 4 || y >= 8;
                                           return Rgba{255, 255, 255, static_cast<uint8_t>(edge ? 102 : 255)};
                                       }),
                               Rect{0, 0, 12, 12}, Vector2{0.5f, 0.5f}, 100,
                               Engine::SpriteBorder{4, 4, 4, 4});
    // Tinted returns another sprite; its tint is multiplied with the image's own colour when
    // drawn.
    const auto tinted = std::make_shared<Engine::Sprite>(white.Tinted({0.8f, 0.4f, 1, 1}));
    const struct
    {
        const char* name;
        Color color;
    } cases[] = {{"at full alpha", {1, 0.5f, 0.25f, 1}}, {"faded", {1, 0.5f, 0.25f, 0.5f}}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        auto& image = PlaceImage(cases[i].name, {20.0f + 84.0f * static_cast<float>(i), 400, 48, 48});
        image.SetSprite(tinted);
        // Sliced, the border stays 4 pixels wide and the middle stretches from 4 to 40, so the
        // three points below fall into a middle, an edge and a corner piece.
        image.SetType(Engine::ImageType::Sliced);
        image.SetColor(cases[i].color);
    }

    const Frame frame = SavedFrame();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Both factors together: at full alpha (1, 0.5, 0.25) times (0.8, 0.4, 1) is (0.8, 0.2,
        // 0.25).
        const Color c = cases[i].color * Color{0.8f, 0.4f, 1, 1};
        // The colour expected when the product covers the ground at this alpha. Fully opaque it is
        // (204, 51, 64), with 63.75 rounded up.
        const auto over = [&](float alpha) {
            const auto mix = [&](float channel, int under) {
                return static_cast<uint8_t>(std::lround(channel * 255 * alpha + under * (1 - alpha)));
            };
            return Rgba{mix(c.r, ground[0]), mix(c.g, ground[1]), mix(c.b, ground[2]), 255};
        };
        const int left = 20 + 84 * static_cast<int>(i), top = 447;
        const struct
        {
            int x;
            int y;
            Rgba want;
        } pixels[] = {{24, 24, over(c.a)}, {2, 24, over(c.a * 0.4f)}, {1, 1, over(c.a * 0.4f)}};
        // Offsets are counted from the picture's upper-left corner. The middle takes the image's
        // alpha alone; the edge and the corner multiply it by the picture's 0.4, so the faded edge
        // is at 0.2.
        for (const auto& p : pixels)
        {
            const Rgba got = frame.At(left + p.x, top - p.y);
            for (size_t channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(got[channel], p.want[channel], 2) << cases[i].name << " " << p.x << "," << p.y;
        }
    }
}

TEST_F(RenderTest, BothBundledFacesHaveEveryGlyphOfTheThreeScripts)
{
    // A missing glyph would draw a box that still counts as ink in the frame test.
    for (const std::string_view name : {Engine::Fonts::Regular, Engine::Fonts::Bold})
    {
        // The cast gives null both for a face that was not found and for a font that is not an
        // SdlFont; either ends the test before Face is called.
        const auto* font = dynamic_cast<const Engine::SdlFont*>(Engine::Fonts::Find(name));
        ASSERT_NE(font, nullptr) << name;
        // UTF-32 literals hold one code point in each element, the form the glyph lookup takes, so
        // letters with accents are looked up whole.
        for (const std::u32string_view text : {U"Καλώς ορίσατε!", U"Добре дошли!", U"Přijmout"})
            for (const char32_t codePoint : text)
                EXPECT_TRUE(TTF_GlyphIsProvided32(font->Face(24), codePoint))
                    << name << " U+" << std::hex << static_cast<uint32_t>(codePoint);
    }
}

TEST_F(RenderTest, ANineSlicedImageKeepsItsCornersAndStretchesItsMiddle)
{
    // 30 × 30 pixels: red corners, green edges, a blue middle; a border of 10 on every side.
    const auto texture = Painted(30, 30, [](int x, int y) {
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        // Outside the middle on both axes is a corner, on one axis an edge, on neither the middle.
        return edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue;
    });
    // At 200 × 120 with borders of 10 the middle piece must grow from 10 × 10 to 180 × 100.
    auto& panel = PlaceImage("Panel", {50, 100, 200, 120});
    panel.SetSprite(std::make_shared<Engine::Sprite>(texture, Rect{0, 0, 30, 30}, Vector2{0.5f, 0.5f}, 100,
                                                     Engine::SpriteBorder{10, 10, 10, 10}));
    panel.SetType(Engine::ImageType::Sliced);

    const Frame frame = SavedFrame();
    const struct
    {
        int x;
        int y;
        Rgba colour;
    } cases[] = {
        // Each corner stays 10 × 10 pixels.
        {50, 100, Red},
        {59, 109, Red},
        {249, 100, Red},
        {240, 109, Red},
        {50, 219, Red},
        {59, 210, Red},
        {249, 219, Red},
        {240, 210, Red},
        // Edges stretch along their side only.
        {60, 100, Green},
        {239, 105, Green},
        {50, 110, Green},
        {55, 209, Green},
        {150, 219, Green},
        {245, 160, Green},
        // The middle fills the rest.
        {60, 110, Blue},
        {239, 209, Blue},
        {150, 160, Blue},
        // Outside.
        {49, 150, Black},
        {150, 220, Black},
    };
    // The points sit on the first and last pixels of the pieces, such as 59 in the corner and 60
    // on the edge, so a slice that is one pixel off is caught.
    for (const auto& c : cases)
        EXPECT_EQ(frame.At(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(RenderTest, ANineSlicedImageAtFractionalPixelsLeavesNoSeamBetweenItsPieces)
{
    // In a single colour the pieces can't be told apart, so anything that is not Blue is a gap.
    const auto texture = Painted(30, 30, [](int, int) { return Blue; });
    // The middle starts at 60.875 and is 39.25 wide: truncated apart, it would end a pixel short of 100.125.
    auto& panel = PlaceImage("Panel", {50.875f, 100.875f, 59.25f, 59.25f});
    panel.SetSprite(std::make_shared<Engine::Sprite>(texture, Rect{0, 0, 30, 30}, Vector2{0.5f, 0.5f}, 100,
                                                     Engine::SpriteBorder{10, 10, 10, 10}));
    panel.SetType(Engine::ImageType::Sliced);

    const Frame frame = SavedFrame();
    // Every whole pixel inside the rectangle is covered, across both seams of each axis.
    for (int x = 51; x < 110; ++x)
        EXPECT_EQ(frame.At(x, 130), Blue) << x;
    // The rectangle covers 100.875 to 160.125 upwards, so rows 101 to 159 lie wholly inside; the
    // partly covered rows at both ends are left out. The columns above are chosen the same way.
    for (int y = 101; y < 160; ++y)
        EXPECT_EQ(frame.At(80, y), Blue) << y;
}

TEST_F(RenderTest, AScrollViewClipsItsContentToTheViewport)
{
    const Rect viewport{100, 200, 160, 200};
    auto& view = Place("Viewport", viewport);
    view.GetGameObject().AddComponent<Engine::RectMask2D>();
    // Content taller than the viewport, scrolled so that it sticks out above and below.
    auto& content = PlaceImage("Content", {100, 100, 160, 400}, &view);
    // The content reaches from 100 to 500 while the viewport shows 200 to 400, so 100 pixels are
    // cut at each end.
    content.SetColor({0, 0, 1, 1});
    // This reaches past the viewport to the right (260) and above (400), so the text would spill
    // over two sides without the clipping.
    auto& label = PlaceText("Label", {100, 380, 300, 40}, "Добре дошли!");
    // Placed against the canvas first, so that its area is in screen pixels, then moved under the
    // content to come under the viewport's mask.
    label.GetTransform().SetParent(&content.GetTransform(), true);

    const Frame frame = SavedFrame();
    // The lowest row inside the viewport; 199 and 400 below are the nearest rows outside it.
    EXPECT_EQ(frame.At(180, 200), Blue);
    EXPECT_EQ(frame.At(180, 390), Blue);
    EXPECT_EQ(frame.At(180, 199), Black);
    EXPECT_EQ(frame.At(180, 400), Black);
    // All the light in the frame is inside the viewport, for the text as well as for the content.
    EXPECT_EQ(frame.LitIn({0, 0, 360, 640}), frame.LitIn(viewport));
}

TEST_F(RenderTest, AFrameIsPresentedOnlyWhenWhatItDrawsChanged)
{
    // Kept in a variable because one of the changes below destroys it while a sprite still draws
    // it.
    const auto texture = Painted(4, 4, [](int, int) { return Red; });
    auto& photo = PlaceImage("Photo", {10, 10, 40, 40});
    photo.SetSprite(std::make_shared<Engine::Sprite>(texture, Rect{0, 0, 4, 4}));
    auto& fill = PlaceImage("Fill", {100, 10, 40, 40});
    fill.SetColor({0, 0, 1, 1});
    auto& hidden = PlaceImage("Hidden", {200, 10, 40, 40});
    // With an alpha of 0 it adds nothing to the picture, which makes it the case that must not
    // cause a new frame.
    hidden.SetColor({1, 1, 1, 0});
    auto& label = PlaceText("Label", {10, 300, 340, 40}, "Přijmout");
    EXPECT_TRUE(Presented()) << "the first frame";
    EXPECT_FALSE(Presented()) << "the same frame again";

    auto& rect = static_cast<Engine::RectTransform&>(fill.GetTransform());
    const struct
    {
        const char* Change;
        // The changes are made in turn on the same objects and add up, so the pixels checked at
        // the end depend on all of them and on their order.
        std::function<void()> Make;
        bool Shows;
    } changes[] = {
        {"a move",
         [&] {
             rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2{0, 100});
         },
         true},
        {"a colour",
         [&] {
             // Also decides the colour expected in the last shot.
             fill.SetColor({0, 1, 0, 1});
         },
         true},
        {"a text's characters", [&] { label.SetText("Přijmou!"); }, true},
        {"another tint of the texture drawn",
         [&] {
             // The tinted sprite still draws the same texture, so destroying that texture later
             // empties this image too.
             photo.SetSprite(std::make_shared<Engine::Sprite>(photo.GetSprite()->Tinted({0.5f, 1, 1, 1})));
         },
         true},
        {"a text's turn", [&] { label.SetQuarterTurns(2); }, true},
        {"the pixels of a texture drawn", [&] { texture->Destroy(); }, true},
        {"a move of an invisible image",
         [&] {
             hidden.GetTransform().SetLocalScale({2, 2, 1});
         },
         false},
    };
    for (const auto& change : changes)
    {
        change.Make();
        EXPECT_EQ(Presented(), change.Shows) << change.Change;
        // The idle frame after each change shows that one change is presented once. It also leaves
        // a clean start for the next row.
        EXPECT_FALSE(Presented()) << change.Change << ", then nothing";
    }
    auto& ui = shell->GetApplication().GetService<Engine::UISystem>();
    ui.SetRedrawEveryFrame(true);
    EXPECT_TRUE(Presented());
    EXPECT_TRUE(Presented()) << "every frame while the switch is on";
    // Turning the switch off brings the skipping back at once, as nothing has changed since the
    // last frame.
    ui.SetRedrawEveryFrame(false);
    EXPECT_FALSE(Presented());

    // A shot after skipped frames holds the frame as it is now.
    const Frame frame = SavedFrame();
    // The fill began at (100, 10) and was moved up by 100, so it now covers y 110 to 150; its old
    // place at y 30 is empty.
    EXPECT_EQ(frame.At(120, 130), Green);
    EXPECT_EQ(frame.At(120, 30), Black);
    EXPECT_EQ(frame.At(30, 30), Black) << "the destroyed texture draws nothing";
}

TEST_F(RenderTest, AWindowThatMayHaveLostItsPixelsIsDrawnAgain)
{
    PlaceImage("Fill", {10, 10, 40, 40}).SetColor({0, 0, 1, 1});
    // Draws the first frame; the assertion after it makes sure that skipping is in force, since
    // otherwise the loop would prove nothing.
    Presented();
    ASSERT_FALSE(Presented());
    const struct
    {
        const char* Loss;
        uint32_t Type;
        // Tells the kinds of SDL_WINDOWEVENT apart; the two render events have no such kind and
        // leave it 0.
        uint8_t WindowEvent;
    } losses[] = {
        {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
        {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN},
        {"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
        {"render targets reset", SDL_RENDER_TARGETS_RESET, 0},
        {"render device reset", SDL_RENDER_DEVICE_RESET, 0},
    };
    for (const auto& loss : losses)
    {
        SDL_Event event{};
        event.type = loss.Type;
        event.window.event = loss.WindowEvent;
        SDL_PushEvent(&event);
        EXPECT_TRUE(Presented()) << loss.Loss;
        // One lost picture costs one redraw: the request must not stay set for later frames.
        EXPECT_FALSE(Presented()) << loss.Loss << ", then nothing";
    }
    // No event is pushed here: resuming alone must cause the redraw.
    shell->SetPaused(true);
    shell->SetPaused(false);
    EXPECT_TRUE(Presented()) << "back from the background";
}

TEST_F(RenderTest, TweensAndTimersRunOnWhileFramesAreSkipped)
{
    auto& fill = PlaceImage("Fill", {10, 10, 40, 40});
    fill.SetColor({0, 0, 1, 1});
    Presented();
    float tweened = 0;
    int calls = 0;
    // Runs from the getter's value, 0, to 1 in half a second. The setter changes a local variable
    // and nothing that is drawn.
    Engine::Tweens::To<float>(
        fill, [&] { return tweened; }, [&](float value) { tweened = value; }, 1, 0.5f);
    // First after 0.1 seconds and then every 0.1, which makes ten calls in the second that
    // follows.
    Engine::InvokeRepeating(
        fill, [&] { ++calls; }, 0.1f, 0.1f);
    // Taken after the first frame was drawn, so it counts no later frame yet.
    const int64_t before = shell->FramesPresented();
    shell->GetApplication().AdvanceSeconds(1);
    EXPECT_EQ(tweened, 1.0f);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(shell->FramesPresented(), before) << "nothing drawn changed";

    // A tween of what is drawn is presented on every frame it moves it.
    Engine::Tweens::Position(fill.GetTransform(), {100, 100, 0}, 0.5f);
    shell->GetApplication().AdvanceSeconds(1);
    // The count from before still holds, as the first second presented nothing. Of the second that
    // follows, only the half in which the image moves is presented: 30 frames at 60 a second, give
    // or take one at the ends.
    EXPECT_NEAR(static_cast<double>(shell->FramesPresented() - before), 30, 1);
}

} // namespace
