// Pictures.cpp
// Each picture is a few layers of shapes painted over one another on a raster.
#include "tools/tiles/Pictures.h"

#include "game/ui/Theme.h"
#include "tools/tiles/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Tiles
{

using Engine::Color;
using Engine::Vector2;

namespace
{

// Paints every picture in code, with no image files read. A picture's function makes a Raster of
// fixed size, calls Fill once per layer from back to front, and passes the result to Finish, which
// packs it for Tiles.cpp to write. Since shapes are signed distances, negative inside, the layers
// combine them by arithmetic: std::min joins two shapes, std::max keeps their overlap, subtracting
// a number grows one, and std::abs minus a half-width leaves its outline. The order of the Fill
// calls is the order of the layers, so moving one changes what it hides. Coordinates are absolute
// pixels, tied to each raster's size.
constexpr float Pi = std::numbers::pi_v<float>;

// The clamp lets callers pass gradients that run past their ends: Coin's (p.y - 10) / 90 reaches
// 1.16 at y = 114, and the colour simply stays at `b` from y = 100 down.
Color Mix(Color a, Color b, float t)
{
    return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent.
Color Darker(Color color, float factor)
{
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Replaces the alpha rather than multiplying it; whatever alpha `color` had is lost.
Color WithAlpha(Color color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

// Everywhere: a shape for paints that cover the whole raster.
float Everywhere(Vector2)
{
    // A million pixels inside the edge, far beyond the few pixels of softness used here, so no
    // pixel counts as partly covered.
    return -1e6f;
}

// The empty border is what makes WriteAll skip the ".border.json" sidecar for these pictures.
Picture Finish(std::string path, const Raster& raster)
{
    return {std::move(path), raster.Width(), raster.Height(), raster.Bytes(), std::nullopt};
}

// A small generator of its own, so that the confetti fall the same on every machine.
class Dice final
{
public:
    explicit Dice(uint32_t seed) : _state(seed) {}
    /** A number in [low, high). */
    float Next(float low, float high)
    {
        // Unsigned arithmetic wraps at 32 bits by definition, which is what keeps the sequence
        // identical on every platform.
        _state = _state * 1664525u + 1013904223u;
        // The shift drops the low 8 bits, the least random ones in a generator of this kind. The
        // 24 bits left fit a float exactly, so the fraction runs from 0 to just under 1.
        return low + (high - low) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    // Every draw advances this, so adding, removing or reordering one changes all the draws after
    // it.
    uint32_t _state;
};

// The placeholders' backdrop: the screens' blue fading down, with a lighter disc in the middle.
Raster PlaceholderBackdrop(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::PaletteColors& palette = theme.Palette;
    // The placeholders' shapes are all placed for this 800 x 600 canvas, whose middle is (400,
    // 300).
    Raster raster(800, 600);
    raster.Fill(Everywhere, [&](Vector2 p) { return Mix(palette.Card, palette.BackdropBottom, p.y / 600); });
    raster.Fill(
        [](Vector2 p) {
            return Shape::Circle(p, {400, 300}, 220);
        },
        WithAlpha(Color::White(), 0.08f));
    // The smaller disc lies over the larger one, so the white adds up to about 0.135 inside it (1
    // - 0.92 * 0.94) and stays at 0.08 in the 30-pixel ring around it.
    raster.Fill(
        [](Vector2 p) {
            return Shape::Circle(p, {400, 300}, 190);
        },
        WithAlpha(Color::White(), 0.06f));
    return raster;
}

// A few four-pointed sparkles around the disc.
void Sparkles(Raster& raster, Color color)
{
    const struct
    {
        Vector2 at;
        float size;
    } sparkles[] = {{{190, 150}, 22}, {{625, 120}, 16}, {{650, 430}, 24}, {{165, 455}, 14}};
    for (const auto& sparkle : sparkles)
    {
        // The size is the length of one arm: 22 gives strokes running 44 pixels between their end
        // points and about 6 thick.
        const float s = sparkle.size;
        const Vector2 c = sparkle.at;
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Segment(p, {c.x - s, c.y}, {c.x + s, c.y}, s * 0.28f);
            },
            color);
        // The two strokes cross, so a translucent colour is laid twice at the centre: alpha 0.8
        // becomes 0.96 there, a brighter core.
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Segment(p, {c.x, c.y - s}, {c.x, c.y + s}, s * 0.28f);
            },
            color);
    }
}

// A cloud of circles over a flat-bottomed box, centred on (400, 300).
float Cloud(Vector2 p)
{
    // The radius is half the box's height, so its ends are half circles. The box reaches down to y
    // = 425 and both circles end at 385, which keeps the bottom flat.
    const float body = Shape::RoundedBox(p, {400, 350}, {360, 150}, 75);
    const float left = Shape::Circle(p, {320, 300}, 85);
    const float right = Shape::Circle(p, {470, 280}, 105);
    return std::min({body, left, right});
}

void DrawCloud(Raster& raster, Color color)
{
    // Sampling the cloud 8 pixels higher moves the shape 8 pixels down. The shadow has to be
    // painted before the cloud that covers most of it.
    raster.Fill([](Vector2 p) { return Cloud({p.x, p.y - 8}); }, WithAlpha(Color::Black(), 0.22f), 10);
    raster.Fill(Cloud, color);
}

// The symbol on a switch's knob: a speaker with its sound waves or a note, struck through when off.
void KnobSymbol(Raster& raster, Vector2 c, bool sound, bool on, Color ink, Color knob)
{
    if (sound)
    {
        raster.Fill([&](Vector2 p) { return Shape::RoundedBox(p, {c.x - 13, c.y}, {12, 18}, 2); }, ink);
        // The cone is two mirrored triangles, each grown by a pixel to soften its corners. They
        // leave a small notch at the narrow back, which the box painted before them fills.
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Triangle(p, {c.x - 12, c.y - 3}, {c.x + 2, c.y - 16}, {c.x + 2, c.y + 16}) - 1;
            },
            ink);
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Triangle(p, {c.x - 12, c.y + 3}, {c.x + 2, c.y + 16}, {c.x + 2, c.y - 16}) - 1;
            },
            ink);
        if (on)
            for (const float radius : {9.0f, 17.0f})
                raster.Fill(
                    [&](Vector2 p) {
                        // Two steps make a wave: the circle's outline becomes a band 4.4 pixels
                        // thick, then std::max cuts away everything left of c.x + 6, leaving an
                        // arc that opens away from the speaker.
                        const float ring = std::abs(Shape::Circle(p, {c.x + 2, c.y}, radius)) - 2.2f;
                        return std::max(ring, c.x + 6 - p.x);
                    },
                    ink);
    }
    else
    {
        raster.Fill([&](Vector2 p) { return Shape::Circle(p, {c.x - 6, c.y + 11}, 7.5f); }, ink);
        // The stem runs up from the head's right side, overlapping it so that no gap shows; the
        // flag then starts at the stem's upper end.
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Segment(p, {c.x + 0.5f, c.y + 11}, {c.x + 0.5f, c.y - 16}, 4.5f);
            },
            ink);
        raster.Fill(
            [&](Vector2 p) {
                return Shape::Segment(p, {c.x + 0.5f, c.y - 16}, {c.x + 11, c.y - 9}, 4.5f);
            },
            ink);
    }
    if (on)
        return;
    // A wider stroke in the knob's colour goes first and cuts through the symbol. The ink stroke
    // over it leaves a gap of 2.75 pixels on either side, (10 - 4.5) / 2, so the strike stays
    // readable against the symbol.
    raster.Fill(
        [&](Vector2 p) {
            return Shape::Segment(p, {c.x - 17, c.y - 17}, {c.x + 17, c.y + 17}, 10);
        },
        knob);
    raster.Fill(
        [&](Vector2 p) {
            return Shape::Segment(p, {c.x - 16, c.y - 16}, {c.x + 16, c.y + 16}, 4.5f);
        },
        ink);
}

} // namespace

Picture Coin(const VantorelLab::Theme& theme)
{
    const Color gold = theme.Palette.CoinGold;
    const Color deep = Darker(gold, 0.78f);
    const Color light = Mix(gold, Color::White(), 0.45f);
    Raster raster(128, 128);
    const Vector2 c{64, 62};
    // The shadow's lowest point is y = 125 against the coin's 122, so it shows mainly below, and
    // still fits the 128-pixel raster.
    raster.Fill(
        [&](Vector2 p) {
            return Shape::Circle(p, {64, 67}, 58);
        },
        WithAlpha(Color::Black(), 0.25f), 4);
    raster.Fill([&](Vector2 p) { return Shape::Circle(p, c, 60); }, deep);
    // A radius of 52 over the darker 60 leaves a rim 8 pixels wide.
    raster.Fill([&](Vector2 p) { return Shape::Circle(p, c, 52); },
                [&](Vector2 p) { return Mix(light, gold, (p.y - 10) / 90); });
    raster.Fill([&](Vector2 p) { return std::abs(Shape::Circle(p, c, 42)) - 2.5f; }, WithAlpha(deep, 0.55f));
    // The light star sits 2 pixels below the dark one painted next, so only a thin bright edge
    // remains under it, as on an embossed face.
    raster.Fill([&](Vector2 p) { return Shape::Star(p, {64, 65}, 27, 11.5f); }, WithAlpha(light, 0.9f));
    raster.Fill([&](Vector2 p) { return Shape::Star(p, {64, 63}, 27, 11.5f); }, deep);
    raster.Fill(
        [&](Vector2 p) {
            return Shape::Circle(p, {44, 38}, 9);
        },
        WithAlpha(Color::White(), 0.55f), 6);
    return Finish("UI/Coin", raster);
}

Picture Fade()
{
    Raster raster(8, 256);
    raster.Fill(Everywhere, [](Vector2 p) {
        const float t = p.y / 256;
        // The square makes the fade drop quickly at first and end gently: halfway down the alpha
        // is 0.25, not 0.5.
        return WithAlpha(Color::White(), (1 - t) * (1 - t));
    });
    return Finish("UI/Fade", raster);
}

Picture Rays()
{
    constexpr int Side = 512;
    constexpr int Count = 14;
    const Vector2 c{Side / 2.0f, Side / 2.0f};
    Raster raster(Side, Side);
    const auto fading = [&](Vector2 p, float strength) {
        // The distance from the centre as a share of half the side: 1 at the middle of an edge and
        // about 1.41 in a corner. The std::max below matters there, since a negative number raised
        // to 1.4 is not a number.
        const float r = std::hypot(p.x - c.x, p.y - c.y) / (Side / 2.0f);
        return WithAlpha(Color::White(), strength * std::pow(std::max(0.0f, 1 - r), 1.4f));
    };
    for (int i = 0; i < Count; ++i)
    {
        const float angle = 2 * Pi * static_cast<float>(i) / Count;
        // Half of one ray's angle. Rays stand 360 / 14 = 25.7 degrees apart and each covers 45% of
        // that, about 11.6 degrees.
        const float half = Pi / Count * 0.45f;
        // At 400 pixels the rays' far edges lie beyond the raster's corners, 362 pixels from the
        // centre, so only the fading ends them.
        const Vector2 a{c.x + 400 * std::cos(angle - half), c.y + 400 * std::sin(angle - half)};
        const Vector2 b{c.x + 400 * std::cos(angle + half), c.y + 400 * std::sin(angle + half)};
        raster.Fill([&](Vector2 p) { return Shape::Triangle(p, c, a, b); },
                    [&](Vector2 p) { return fading(p, 0.85f); }, 3);
    }
    raster.Fill([&](Vector2 p) { return Shape::Circle(p, c, Side / 2.0f); },
                [&](Vector2 p) { return fading(p, 0.6f); });
    return Finish("UI/Rays", raster);
}

Picture Confetti(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::PaletteColors& palette = theme.Palette;
    // The number of colours is repeated in the draw that picks one below; the two must change
    // together.
    const Color colours[] = {palette.CoinGold, palette.HintedBox,   palette.SolvedBox, palette.WrongBox,
                             palette.Accent,   palette.SelectedBox, Color::White()};
    Raster raster(1080, 585);
    // The fixed seed gives the same picture on each run. Every piece takes six draws, in the order
    // of the statements below.
    Dice dice(28);
    for (int i = 0; i < 90; ++i)
    {
        // Down the two sides, clear of the texts and buttons in the middle.
        const bool left = i % 2 == 0;
        const float x = left ? dice.Next(10, 200) : dice.Next(880, 1070);
        const Vector2 at{x, dice.Next(10, 575)};
        // Half a turn is enough, because a stroke looks the same turned by 180 degrees.
        const float angle = dice.Next(0, Pi);
        const float length = dice.Next(14, 28);
        const float width = dice.Next(7, 12);
        // The cast drops the fraction, giving the indexes 0 to 6.
        const Color colour = colours[static_cast<size_t>(dice.Next(0, 7))];
        // From the piece's centre to one end. The longest piece reaches 14 pixels, plus 6 for its
        // round end, which stays within the 24 pixels of the bounds below.
        const Vector2 along{std::cos(angle) * length / 2, std::sin(angle) * length / 2};
        // Each piece touches only the pixels near it: the band is large and the pieces many.
        const Bounds near{static_cast<int>(at.x) - 24, static_cast<int>(at.y) - 24,
                          static_cast<int>(at.x) + 24, static_cast<int>(at.y) + 24};
        // Every third piece is a dot. As the sides alternate by twos, each side gets 15 dots and
        // 30 strokes.
        if (i % 3 == 0)
            raster.Fill([&](Vector2 p) { return Shape::Circle(p, at, width * 0.7f); }, colour, 1, near);
        else
            raster.Fill(
                [&](Vector2 p) {
                    return Shape::Segment(p, {at.x - along.x, at.y - along.y},
                                          {at.x + along.x, at.y + along.y}, width);
                },
                colour, 1, near);
    }
    return Finish("UI/Confetti", raster);
}

Picture Switch(const VantorelLab::Theme& theme, bool sound, bool on)
{
    Raster raster(220, 126);
    const Color track = on ? theme.Palette.Positive : theme.Palette.SwitchOff;
    raster.Fill(
        [](Vector2 p) {
            return Shape::RoundedBox(p, {110, 66}, {184, 88}, 44);
        },
        WithAlpha(Color::Black(), 0.25f), 6);
    raster.Fill([](Vector2 p) { return Shape::RoundedBox(p, {110, 63}, {184, 88}, 44); }, track);
    // The track spans x = 18 to 202 with ends of radius 44, whose centres are 62 and 158. The knob
    // sits on one of them, 9 pixels from the track's edge all round.
    const float knobX = on ? 158 : 62;
    raster.Fill(
        [&](Vector2 p) {
            return Shape::Circle(p, {knobX, 67}, 36);
        },
        WithAlpha(Color::Black(), 0.3f), 5);
    raster.Fill([&](Vector2 p) { return Shape::Circle(p, {knobX, 63}, 35); }, Color::White());
    // The symbol takes the track's colour, so it changes with the state. The last argument must
    // match the knob's fill, since it paints the gap beside the strike.
    KnobSymbol(raster, {knobX, 63}, sound, on, track, Color::White());
    const char* name = sound ? (on ? "UI/SoundOn" : "UI/SoundOff") : (on ? "UI/MusicOn" : "UI/MusicOff");
    return Finish(name, raster);
}

Picture LevelsAreComing(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::PaletteColors& palette = theme.Palette;
    Raster raster = PlaceholderBackdrop(theme);
    const Color frame = palette.Popup;
    Sparkles(raster, WithAlpha(palette.CoinGold, 0.8f));
    // An hourglass: glass outlines, sand in the lower bulb and a trickle between.
    raster.Fill([](Vector2 p) { return Shape::Triangle(p, {300, 175}, {500, 175}, {400, 300}) - 14; }, frame);
    raster.Fill([](Vector2 p) { return Shape::Triangle(p, {300, 425}, {500, 425}, {400, 300}) - 14; }, frame);
    // Smaller triangles in the backdrop's top colour cover the middle of the solid ones, which
    // leaves the frame as an outline.
    raster.Fill(
        [](Vector2 p) {
            return Shape::Triangle(p, {318, 187}, {482, 187}, {400, 288});
        },
        palette.Card);
    raster.Fill(
        [](Vector2 p) {
            return Shape::Triangle(p, {318, 413}, {482, 413}, {400, 312});
        },
        palette.Card);
    raster.Fill(
        [](Vector2 p) {
            return Shape::Triangle(p, {340, 413}, {460, 413}, {400, 340});
        },
        palette.CoinGold);
    raster.Fill(
        [](Vector2 p) {
            return Shape::Triangle(p, {362, 212}, {438, 212}, {400, 258});
        },
        palette.CoinGold);
    // Painted after the frame, so the trickle shows across the neck at y = 300 and ends at the tip
    // of the heap, y = 340.
    raster.Fill([](Vector2 p) { return Shape::Segment(p, {400, 280}, {400, 338}, 6); }, palette.CoinGold);
    // The caps come last to hide the bulbs' flat outer edges.
    raster.Fill([](Vector2 p) { return Shape::RoundedBox(p, {400, 158}, {250, 30}, 12); }, frame);
    raster.Fill([](Vector2 p) { return Shape::RoundedBox(p, {400, 442}, {250, 30}, 12); }, frame);
    return Finish("UI/LevelsAreComing", raster);
}

Picture LevelsAreDownloading(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::PaletteColors& palette = theme.Palette;
    Raster raster = PlaceholderBackdrop(theme);
    Sparkles(raster, WithAlpha(palette.HintedBox, 0.8f));
    DrawCloud(raster, palette.Popup);
    // An arrow down into the cloud.
    raster.Fill([](Vector2 p) { return Shape::Segment(p, {400, 250}, {400, 345}, 34); }, palette.Primary);
    // The head is grown by 6 pixels, which rounds its corners, and it swallows the shaft's round
    // lower end at y = 362.
    raster.Fill(
        [](Vector2 p) {
            return Shape::Triangle(p, {340, 335}, {460, 335}, {400, 400}) - 6;
        },
        palette.Primary);
    return Finish("UI/LevelsAreDownloading", raster);
}

Picture LevelsFailedToDownload(const VantorelLab::Theme& theme)
{
    const VantorelLab::Theme::PaletteColors& palette = theme.Palette;
    Raster raster = PlaceholderBackdrop(theme);
    DrawCloud(raster, Mix(palette.Popup, palette.SwitchOff, 0.35f));
    // A red badge with an exclamation mark on the cloud's lower right.
    raster.Fill(
        [](Vector2 p) {
            return Shape::Circle(p, {530, 400}, 72);
        },
        WithAlpha(Color::Black(), 0.25f), 10);
    raster.Fill([](Vector2 p) { return Shape::Circle(p, {530, 392}, 68); }, palette.Badge);
    // The bar ends at y = 410 and the dot starts at 419, a gap of 9 pixels.
    raster.Fill([](Vector2 p) { return Shape::Segment(p, {530, 355}, {530, 400}, 20); }, Color::White());
    raster.Fill([](Vector2 p) { return Shape::Circle(p, {530, 430}, 11); }, Color::White());
    return Finish("UI/LevelsFailedToDownload", raster);
}

std::vector<Picture> GamePictures(const VantorelLab::Theme& theme)
{
    std::vector<Picture> pictures;
    pictures.push_back(Coin(theme));
    pictures.push_back(Fade());
    pictures.push_back(Rays());
    pictures.push_back(Confetti(theme));
    // Four switches: the sound on and off, then the music on and off.
    for (const bool sound : {true, false})
        for (const bool on : {true, false})
            pictures.push_back(Switch(theme, sound, on));
    pictures.push_back(LevelsAreComing(theme));
    pictures.push_back(LevelsAreDownloading(theme));
    pictures.push_back(LevelsFailedToDownload(theme));
    return pictures;
}

} // namespace Tiles
