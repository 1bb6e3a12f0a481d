// LookProbe.cpp
// The frame's pixels under each text with the texts hidden, the map of where taps land, and the sizes
// of the board's boxes and the keyboard's keys.
#include "tests/e2e/LookProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Script.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/IFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/Word.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/FramedPhoto.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"
#include "game/views/ZoomablePhoto.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace EndToEnd
{

namespace
{

// A panel's face lies this many units inside its rectangle, which holds its shadow (docs/look.md).
constexpr float PanelFaceInset = 36;
// A text's background is the pixel at this share from the worst end of the pixels under its lines,
// so the anti-aliased rim of a tile or a few specks of a photo under a corner of a line box do not
// decide it, while anything that darkens or lightens a real part of the text does.
constexpr double IgnoredWorstShare = 0.02;
// A letter is read against what lies around its strokes, so much of it in reference units: a text
// whose box reaches over another colour, far from its letters, is not judged by that colour.
constexpr float StrokeSurround = 8;

/** A frame's RGBA pixels, top row first. */
struct Frame
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    const uint8_t* At(int column, int row) const
    {
        return &Pixels[(static_cast<size_t>(row) * static_cast<size_t>(Width) + static_cast<size_t>(column)) *
                       4];
    }
};

Frame Draw(Engine::SdlShell& shell, Engine::UISystem& ui)
{
    ui.Layout();
    shell.Renderer().Render(ui);
    const auto [width, height] = shell.Renderer().OutputSize();
    return {width, height, shell.Renderer().ReadPixels()};
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

/** The columns and rows of the pixels whose centres lie in `rect` (screen pixels, y up). */
struct PixelSpan
{
    int Left = 0, Right = 0, Top = 0, Bottom = 0; // right and bottom exclusive

    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

PixelSpan Span(const Engine::Rect& rect, int width, int height)
{
    const auto clampTo = [](float value, int limit) {
        return std::clamp(static_cast<int>(std::ceil(value - 0.5f)), 0, limit);
    };
    return {clampTo(rect.x, width), clampTo(rect.xMax(), width),
            clampTo(static_cast<float>(height) - rect.yMax(), height),
            clampTo(static_cast<float>(height) - rect.y, height)};
}

/** Where the pieces of `text` that show something are drawn, clipped as the text is. */
std::vector<Engine::Rect> InkRects(const Engine::Text& text)
{
    std::vector<Engine::Rect> rects;
    const Engine::GraphicDrawState& state = text.DrawState();
    for (const Engine::TextPiece& piece : text.Pieces())
    {
        const std::string_view shown = text.PieceText(piece);
        if (shown.find_first_not_of(' ') == std::string_view::npos)
            continue;
        rects.push_back(state.Clipped ? Engine::Rect::Intersect(piece.WorldRect, state.ClipRect)
                                      : piece.WorldRect);
    }
    return rects;
}

/** Drawn disabled: the control holding it does not take taps, or its own group dims it. */
bool InDisabledControl(const Engine::Text& text)
{
    const auto* control = text.GetGameObject().GetComponentInParent<Engine::Selectable>();
    if (!control)
        return false;
    const auto* group = control->GetGameObject().GetComponent<Engine::CanvasGroup>();
    return !control->IsInteractable() || (group && group->Alpha() < 1);
}

/** A pixel of a frame: column and row. */
using Pixel = std::pair<int, int>;

/**
 * The pixels a reader sees `text` against: those within `StrokeSurround` of the pixels its
 * drawing changes (`shown` against `hidden`) inside its lines, but for those under `inFront`. A
 * text that changes nothing is seen against everything under its lines.
 */
std::vector<Pixel> Surroundings(const std::vector<Engine::Rect>& ink,
                                const std::vector<Engine::Rect>& inFront, const Frame& shown,
                                const Frame& hidden, float unitsPerPixel)
{
    const int reach = std::max(1, static_cast<int>(std::lround(StrokeSurround / unitsPerPixel)));
    // The lines' bounds, widened by the reach, as a mask of strokes.
    PixelSpan bounds{shown.Width, 0, shown.Height, 0};
    for (const Engine::Rect& rect : ink)
    {
        const PixelSpan span = Span(rect, shown.Width, shown.Height);
        bounds = {std::min(bounds.Left, span.Left), std::max(bounds.Right, span.Right),
                  std::min(bounds.Top, span.Top), std::max(bounds.Bottom, span.Bottom)};
    }
    bounds = {std::max(0, bounds.Left - reach), std::min(shown.Width, bounds.Right + reach),
              std::max(0, bounds.Top - reach), std::min(shown.Height, bounds.Bottom + reach)};
    if (bounds.Empty())
        return {};
    const int width = bounds.Right - bounds.Left;
    const int height = bounds.Bottom - bounds.Top;
    std::vector<uint8_t> strokes(static_cast<size_t>(width * height), 0);
    std::vector<Pixel> lines;
    bool anyStroke = false;
    for (const Engine::Rect& rect : ink)
    {
        const PixelSpan span = Span(rect, shown.Width, shown.Height);
        for (int row = span.Top; row < span.Bottom; ++row)
            for (int column = span.Left; column < span.Right; ++column)
            {
                lines.emplace_back(column, row);
                const bool changed =
                    !std::equal(shown.At(column, row), shown.At(column, row) + 3, hidden.At(column, row));
                strokes[static_cast<size_t>((row - bounds.Top) * width + column - bounds.Left)] |= changed;
                anyStroke = anyStroke || changed;
            }
    }
    if (!anyStroke)
        return lines;
    // Widened by the reach across, then down.
    const auto widen = [&](std::vector<uint8_t>& mask, int lines, int length, auto index) {
        std::vector<uint8_t> line(static_cast<size_t>(length));
        for (int l = 0; l < lines; ++l)
        {
            int last = -reach - 1; // the last stroke seen, going forward
            for (int i = 0; i < length; ++i)
            {
                if (mask[index(l, i)])
                    last = i;
                line[static_cast<size_t>(i)] = i - last <= reach;
            }
            last = length + reach + 1; // and going back
            for (int i = length - 1; i >= 0; --i)
            {
                if (mask[index(l, i)])
                    last = i;
                mask[index(l, i)] = line[static_cast<size_t>(i)] || last - i <= reach;
            }
        }
    };
    widen(strokes, height, width,
          [&](int row, int column) { return static_cast<size_t>(row * width + column); });
    widen(strokes, width, height,
          [&](int column, int row) { return static_cast<size_t>(row * width + column); });
    std::vector<Pixel> around;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (strokes[static_cast<size_t>(row * width + column)])
                around.emplace_back(bounds.Left + column, bounds.Top + row);
    // What is drawn over part of the text is in front of it, not behind.
    std::erase_if(around, [&](const Pixel& pixel) {
        const Engine::Vector2 centre{static_cast<float>(pixel.first) + 0.5f,
                                     static_cast<float>(shown.Height - pixel.second) - 0.5f};
        return std::any_of(inFront.begin(), inFront.end(),
                           [&](const Engine::Rect& rect) { return rect.Contains(centre); });
    });
    return around;
}

/** The contrast of `text` over `frame` at `pixels`, after the ignored share. */
double TextContrast(const Engine::Text& text, const std::vector<Pixel>& pixels, const Frame& frame)
{
    std::vector<double> ratios;
    const Engine::Color color = text.DrawState().DrawColor;
    const float channels[3] = {color.r, color.g, color.b};
    for (const auto& [column, row] : pixels)
    {
        const uint8_t* pixel = frame.At(column, row);
        double back[3];
        double front[3];
        for (int c = 0; c < 3; ++c)
        {
            back[c] = pixel[c] / 255.0;
            // A translucent text is seen blended with what lies under it.
            front[c] = color.a * channels[c] + (1 - color.a) * back[c];
        }
        ratios.push_back(ContrastRatio(RelativeLuminance(front[0], front[1], front[2]),
                                       RelativeLuminance(back[0], back[1], back[2])));
    }
    if (ratios.empty())
        return 0;
    const auto at =
        ratios.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(ratios.size()) * IgnoredWorstShare);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

/** Whether any pixel under `rects` differs between the two frames. */
bool Differ(const Frame& a, const Frame& b, const std::vector<Engine::Rect>& rects)
{
    for (const Engine::Rect& rect : rects)
    {
        const PixelSpan span = Span(rect, a.Width, a.Height);
        for (int row = span.Top; row < span.Bottom; ++row)
            for (int column = span.Left; column < span.Right; ++column)
                if (!std::equal(a.At(column, row), a.At(column, row) + 3, b.At(column, row)))
                    return true;
    }
    return false;
}

/** The images that show a level's photo: the game screen's, the main menu's, the completed level's. */
std::vector<Engine::Image*> Photos(const Engine::Scene& scene)
{
    std::vector<Engine::Image*> photos;
    for (const auto* zoomable : scene.FindObjectsOfType<VantorelLab::ZoomablePhoto>())
        photos.push_back(zoomable->Photo);
    for (const auto* menu : scene.FindObjectsOfType<VantorelLab::MainMenuScreen>())
        photos.push_back(menu->CurrentLevelPhoto);
    for (const auto* completed : scene.FindObjectsOfType<VantorelLab::LevelCompletedScreen>())
        photos.push_back(completed->CompletedLevelPhoto);
    std::erase_if(photos, [](const Engine::Image* photo) {
        return !photo || !photo->IsActiveAndEnabled() || photo->DrawState().DrawColor.a <= 0;
    });
    return photos;
}

/** The frame drawn again with every photo a plain field of `color`, which is then taken back. */
Frame DrawWithPlainPhotos(Engine::SdlShell& shell, Engine::UISystem& ui,
                          const std::vector<Engine::Image*>& photos, Engine::Color color)
{
    std::vector<std::pair<std::shared_ptr<const Engine::Sprite>, Engine::Color>> kept;
    for (Engine::Image* photo : photos)
    {
        kept.emplace_back(photo->GetSprite(), photo->GetColor());
        photo->SetSprite(nullptr);
        photo->SetColor(color);
    }
    Frame frame = Draw(shell, ui);
    for (size_t i = 0; i < photos.size(); ++i)
    {
        photos[i]->SetSprite(kept[i].first);
        photos[i]->SetColor(kept[i].second);
    }
    return frame;
}

bool Covers(const Engine::Rect& outer, const Engine::Rect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

/**
 * The texts a player reads now: drawn, with something to show, and not lying wholly under a
 * graphic drawn after them (a popup's dimming, the tutorial's overlay, the zoomed photo), which
 * puts them out of play.
 */
struct ActiveText
{
    Engine::Text* Text = nullptr;
    /** Where graphics drawn after it lie over part of it: what is there is in front of it. */
    std::vector<Engine::Rect> InFront;
};

std::vector<ActiveText> ActiveTexts(const Engine::UISystem& ui)
{
    std::vector<const Engine::Graphic*> drawn;
    for (const Engine::Canvas* canvas : ui.Canvases())
        for (const Engine::Graphic* graphic : canvas->Graphics())
            if (graphic->IsActiveAndEnabled() && graphic->DrawState().DrawColor.a > 0)
                drawn.push_back(graphic);
    std::vector<ActiveText> texts;
    for (auto at = drawn.begin(); at != drawn.end(); ++at)
    {
        auto* text = dynamic_cast<Engine::Text*>(const_cast<Engine::Graphic*>(*at));
        const std::vector<Engine::Rect> ink = text ? InkRects(*text) : std::vector<Engine::Rect>{};
        if (ink.empty())
            continue;
        const Engine::Rect box = text->DrawState().WorldRect;
        const bool covered = std::any_of(at + 1, drawn.end(), [&](const Engine::Graphic* above) {
            const Engine::Rect area =
                above->DrawState().Clipped
                    ? Engine::Rect::Intersect(above->DrawState().WorldRect, above->DrawState().ClipRect)
                    : above->DrawState().WorldRect;
            // The same words drawn again over it make it their shadow or outline: part of what
            // is behind them.
            if (const auto* aboveText = dynamic_cast<const Engine::Text*>(above))
                return aboveText->GetText() == text->GetText() && box.Contains(area.Center());
            return std::all_of(ink.begin(), ink.end(),
                               [&](const Engine::Rect& rect) { return Covers(area, rect); });
        });
        if (covered)
            continue;
        ActiveText active{text, {}};
        for (auto above = at + 1; above != drawn.end(); ++above)
            if (!dynamic_cast<const Engine::Text*>(*above) &&
                std::any_of(ink.begin(), ink.end(), [&](const Engine::Rect& rect) {
                    const Engine::Rect both = Engine::Rect::Intersect(rect, (*above)->DrawState().WorldRect);
                    return both.width > 0 && both.height > 0;
                }))
                active.InFront.push_back((*above)->DrawState().WorldRect);
        texts.push_back(active);
    }
    return texts;
}

/** Lines and box of `text` in reference units. */
/** How far `part` of `text` reaches across the screen, in pixels. */
float Advance(const Engine::Text& text, std::string_view part)
{
    return part.empty() ? 0 : text.GetFont()->MeasureWidth(part, text.PixelFontSize());
}

void MeasureFit(const Engine::Text& text, float unitsPerPixel, TextLook& look)
{
    std::map<size_t, std::pair<float, float>> lines; // line: left and right edge
    float top = -1e9f, bottom = 1e9f;
    for (const Engine::TextPiece& piece : text.Pieces())
    {
        const std::string_view shown = text.PieceText(piece);
        if (shown.find_first_not_of(' ') == std::string_view::npos)
            continue;
        // A line keeps the spaces before its break; they take no room that shows.
        const float left = piece.WorldRect.x + Advance(text, shown.substr(0, shown.find_first_not_of(' ')));
        const float right =
            piece.WorldRect.xMax() - Advance(text, shown.substr(shown.find_last_not_of(' ') + 1));
        auto [line, inserted] = lines.try_emplace(piece.Line, left, right);
        line->second = {std::min(line->second.first, left), std::max(line->second.second, right)};
        top = std::max(top, piece.WorldRect.yMax());
        bottom = std::min(bottom, piece.WorldRect.y);
    }
    float widest = 0;
    for (const auto& [number, edges] : lines)
        widest = std::max(widest, edges.second - edges.first);
    const Engine::Rect box = text.DrawState().WorldRect;
    look.LinesWidth = widest * unitsPerPixel;
    // One line's box holds the font's line gap as well, which may stand out of a snug box: its
    // letters fit when the font's size does.
    look.LinesHeight =
        (lines.size() > 1 ? top - bottom : static_cast<float>(text.PixelFontSize())) * unitsPerPixel;
    look.BoxWidth = box.width * unitsPerPixel;
    look.BoxHeight = box.height * unitsPerPixel;
}

std::vector<TextLook> MeasureTexts(Engine::SdlShell& shell, Engine::UISystem& ui, const Engine::Scene& scene,
                                   float unitsPerPixel)
{
    const std::vector<ActiveText> active = ActiveTexts(ui);
    std::vector<Engine::Text*> texts;
    for (const ActiveText& each : active)
        texts.push_back(each.Text);
    const std::vector<Engine::Image*> photos = Photos(scene);
    const Frame shown = Draw(shell, ui);
    std::vector<Engine::Color> colors;
    for (Engine::Text* text : texts)
    {
        colors.push_back(text->GetColor());
        text->SetColor({0, 0, 0, 0});
    }
    // The frame without texts, and again over a white and a black photo wherever a photo is drawn:
    // a text that the photo shows through must stand out whatever the level's picture.
    std::vector<Frame> backgrounds{Draw(shell, ui)};
    if (!photos.empty())
    {
        backgrounds.push_back(DrawWithPlainPhotos(shell, ui, photos, Engine::Color::White()));
        backgrounds.push_back(DrawWithPlainPhotos(shell, ui, photos, Engine::Color::Black()));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetColor(colors[i]);
    ui.Layout(); // the texts' colours back in their draw states
    std::vector<TextLook> looks;
    for (Engine::Text* text : texts)
    {
        const std::vector<Engine::Rect> ink = InkRects(*text);
        TextLook look;
        look.Path = Engine::ScenePath(text->GetGameObject());
        look.Shown = text->GetText();
        look.Exempt = InDisabledControl(*text);
        look.OverPhoto = backgrounds.size() > 1 && Differ(backgrounds[1], backgrounds[2], ink);
        const std::vector<Pixel> around =
            Surroundings(ink, active[looks.size()].InFront, shown, backgrounds[0], unitsPerPixel);
        look.Contrast = TextContrast(*text, around, backgrounds[0]);
        if (look.OverPhoto)
            look.Contrast = std::min({look.Contrast, TextContrast(*text, around, backgrounds[1]),
                                      TextContrast(*text, around, backgrounds[2])});
        MeasureFit(*text, unitsPerPixel, look);
        looks.push_back(look);
    }
    Draw(shell, ui); // the frame as it was
    return looks;
}

/** The nearest object at or above `object` that takes clicks, or none. */
const Engine::GameObject* ClickTaker(const Engine::GameObject& object)
{
    for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
        for (const auto& component : at->GetGameObject().Components())
            if (dynamic_cast<const Engine::IPointerClickHandler*>(component.get()) &&
                component->IsActiveAndEnabled())
                return &at->GetGameObject();
    return nullptr;
}

/**
 * Paints, for every pixel, what a tap there reaches: the graphics that take raycasts from the
 * lowest canvas and the first drawn up, so that each pixel ends with the top-most one, as a
 * raycast finds it.
 */
std::vector<ControlLook> MeasureControls(const Engine::UISystem& ui, int width, int height,
                                         float unitsPerPixel)
{
    std::vector<const Engine::GameObject*> takers{nullptr};
    std::vector<uint16_t> map(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const Engine::Canvas* canvas : ui.Canvases())
    {
        if (!canvas->IsActiveAndEnabled())
            continue;
        for (const Engine::Graphic* graphic : canvas->Graphics())
        {
            if (!graphic->RaycastTarget() || !graphic->IsActiveAndEnabled() ||
                !Engine::CanvasGroup::AllowsRaycasts(graphic->GetTransform()))
                continue;
            const Engine::GraphicDrawState& state = graphic->DrawState();
            const PixelSpan span = Span(
                state.Clipped ? Engine::Rect::Intersect(state.WorldRect, state.ClipRect) : state.WorldRect,
                width, height);
            if (span.Empty())
                continue;
            const Engine::GameObject* taker = ClickTaker(graphic->GetGameObject());
            auto found = std::find(takers.begin(), takers.end(), taker);
            if (found == takers.end())
                found = takers.insert(takers.end(), taker);
            const auto id = static_cast<uint16_t>(found - takers.begin());
            for (int row = span.Top; row < span.Bottom; ++row)
                std::fill_n(map.begin() + row * width + span.Left, span.Right - span.Left, id);
        }
    }
    std::vector<int> across(takers.size(), 0), down(takers.size(), 0);
    const auto runs = [&](int lines, int length, auto at, std::vector<int>& longest) {
        for (int line = 0; line < lines; ++line)
            for (int start = 0; start < length;)
            {
                int end = start;
                const uint16_t id = map[at(line, start)];
                while (end < length && map[at(line, end)] == id)
                    ++end;
                longest[id] = std::max(longest[id], end - start);
                start = end;
            }
    };
    runs(
        height, width, [&](int row, int column) { return static_cast<size_t>(row * width + column); },
        across);
    runs(
        width, height, [&](int column, int row) { return static_cast<size_t>(row * width + column); }, down);
    std::vector<ControlLook> looks;
    for (size_t id = 1; id < takers.size(); ++id)
        if (takers[id] && !takers[id]->GetComponent<VantorelLab::BoardLetterItem>() && across[id] > 0)
            looks.push_back({Engine::ScenePath(*takers[id]), static_cast<float>(across[id]) * unitsPerPixel,
                             static_cast<float>(down[id]) * unitsPerPixel});
    return looks;
}

Engine::Rect Union(Engine::Rect a, Engine::Rect b)
{
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

/** Every control that takes taps, with the union of its graphics that take them, canvas by canvas. */
std::vector<PlacedControl> PlaceControls(const Engine::UISystem& ui)
{
    std::vector<PlacedControl> placed;
    std::map<const Engine::GameObject*, size_t> index;
    int canvasIndex = 0;
    for (const Engine::Canvas* canvas : ui.Canvases())
    {
        if (!canvas->IsActiveAndEnabled())
            continue;
        ++canvasIndex;
        for (const Engine::Graphic* graphic : canvas->Graphics())
        {
            if (!graphic->RaycastTarget() || !graphic->IsActiveAndEnabled() ||
                !Engine::CanvasGroup::AllowsRaycasts(graphic->GetTransform()))
                continue;
            const Engine::GameObject* taker = ClickTaker(graphic->GetGameObject());
            const Engine::GraphicDrawState& state = graphic->DrawState();
            const Engine::Rect area =
                state.Clipped ? Engine::Rect::Intersect(state.WorldRect, state.ClipRect) : state.WorldRect;
            if (!taker || area.width <= 0 || area.height <= 0)
                continue;
            const auto [at, added] = index.try_emplace(taker, placed.size());
            if (added)
                placed.push_back({Engine::ScenePath(*taker), canvasIndex, area});
            else
                placed[at->second].Area = Union(placed[at->second].Area, area);
        }
    }
    return placed;
}

/** Each framed photo that is shown in its frame: the zoom carries it out by design. */
std::vector<PhotoLook> MeasurePhotos(const Engine::Scene& scene, float unitsPerPixel)
{
    std::vector<PhotoLook> looks;
    for (const auto* framed : scene.FindObjectsOfType<VantorelLab::FramedPhoto>())
    {
        const VantorelLab::FramedPhoto::References& parts = framed->Parts();
        const Engine::Transform* frame = parts.Frame;
        if (!parts.Photo->IsActiveAndEnabled() || !parts.Photo->GetSprite() ||
            parts.Photo->DrawState().GroupAlpha <= 0 || !parts.Photo->GetTransform().IsChildOf(*frame))
            continue;
        const float inset = PanelFaceInset / unitsPerPixel;
        const Engine::Rect mat = parts.Mat->WorldRect();
        looks.push_back({Engine::ScenePath(framed->GetGameObject()),
                         parts.Photo->DrawRect(),
                         parts.Frame->WorldRect(),
                         {mat.x + inset, mat.y + inset, mat.width - 2 * inset, mat.height - 2 * inset}});
    }
    return looks;
}

/** The game's canvas units in a pixel: the screens' canvas expands around its reference. */
float GameUnitsPerPixel(const Engine::UISystem& ui)
{
    for (const Engine::Canvas* canvas : ui.Canvases())
        if (const auto* scaler = canvas->GetGameObject().GetComponent<Engine::CanvasScaler>();
            scaler && scaler->Expands() && canvas->ScaleFactor() > 0)
            return 1 / canvas->ScaleFactor();
    return 1;
}

/** Boxes share their name: the path says which word and letter. */
std::string BoxPath(const VantorelLab::BoardLetterItem& box)
{
    const std::string path = Engine::ScenePath(box.GetGameObject());
    return box.Word ? fmt::format("{} (word {}, letter {})", path, box.Word->Index, box.Index) : path;
}

std::vector<DisabledLook> MeasureDisabled(const Engine::Scene& scene)
{
    std::vector<DisabledLook> looks;
    for (const auto* button : scene.FindObjectsOfType<VantorelLab::UIButton>())
    {
        const Engine::Graphic* face = button->TargetGraphic();
        if (button->IsInteractable() || !face || !face->IsActiveAndEnabled() ||
            face->DrawState().GroupAlpha <= 0)
            continue;
        looks.push_back({Engine::ScenePath(button->GetGameObject()),
                         face->DrawState().DrawColor.a / face->DrawState().GroupAlpha});
    }
    // A box dims itself through its own group, its button tinting nothing.
    for (const auto* box : scene.FindObjectsOfType<VantorelLab::BoardLetterItem>())
        if (!box->Button->Interactable() && box->BackgroundImage->DrawState().GroupAlpha > 0)
            looks.push_back({BoxPath(*box), box->CanvasGroup->Alpha()});
    return looks;
}

float Least(float widthBudget, float heightBudget, float most)
{
    return std::min({widthBudget, heightBudget, most});
}

/** The boxes' and keys' sizes against their layouts' rules, when the board is on screen. */
bool MeasureLetters(const Engine::Scene& scene, float unitsPerPixel, LetterSizesLook& look)
{
    const auto* board = scene.FindObjectOfType<VantorelLab::WordBoard>();
    const auto* keyboard = scene.FindObjectOfType<VantorelLab::DedicatedKeyboard>();
    const VantorelLab::Level* level = nullptr;
    for (const auto* box : scene.FindObjectsOfType<VantorelLab::BoardLetterItem>())
    {
        level = level ? level : box->Level;
        look.Items.push_back({BoxPath(*box), box->RectTransform->WorldRect().width * unitsPerPixel,
                              box->RectTransform->WorldRect().height * unitsPerPixel, false});
    }
    if (!board || !keyboard || !level || !level->CurrentProgress())
        return false;
    const auto& words = level->CurrentProgress()->Words;
    const auto n = static_cast<float>(words.size());
    float m = 0;
    for (const VantorelLab::Word& word : words)
        m = std::max(m, static_cast<float>(word.Value.size()));
    const Engine::Vector2 area =
        dynamic_cast<const Engine::RectTransform&>(board->GetTransform()).GetRect().Size();
    const auto& [left, right, top, bottom] = board->Padding;
    look.BoxRule = Least((area.x - static_cast<float>(left + right) - board->SpacingX * (m - 1)) / m,
                         (area.y - static_cast<float>(top + bottom) - board->SpacingY * (n - 1)) / n,
                         board->MaxLetterSize);

    const Engine::Vector2 keys =
        dynamic_cast<const Engine::RectTransform&>(keyboard->GetTransform()).GetRect().Size();
    const auto& [keyLeft, keyRight, keyTop, keyBottom] = keyboard->Padding;
    look.KeyRoom = std::min((keys.x - static_cast<float>(keyLeft + keyRight) - 6 * keyboard->SpacingX) / 7,
                            (keys.y - static_cast<float>(keyTop + keyBottom) - keyboard->SpacingY) / 2);
    look.KeyRule = std::min(look.KeyRoom, keyboard->MaxLetterSize);
    for (const auto* key : scene.FindObjectsOfType<VantorelLab::KeyboardLetterItem>())
        look.Items.push_back({Engine::ScenePath(key->GetGameObject()),
                              key->RectTransform->WorldRect().width * unitsPerPixel,
                              key->RectTransform->WorldRect().height * unitsPerPixel, true});
    return true;
}

} // namespace

double RelativeLuminance(double r, double g, double b)
{
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double ContrastRatio(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

Engine::Rect DrawnRect(const Engine::GameObject& object)
{
    std::optional<Engine::Rect> drawn;
    for (const Engine::Graphic* graphic : object.GetComponentsInChildren<Engine::Graphic>())
    {
        if (graphic->DrawState().DrawColor.a <= 0)
            continue;
        const Engine::Rect area = graphic->DrawState().WorldRect;
        drawn = drawn ? Engine::Rect::MinMax(
                            {std::min(drawn->x, area.x), std::min(drawn->y, area.y)},
                            {std::max(drawn->xMax(), area.xMax()), std::max(drawn->yMax(), area.yMax())})
                      : area;
    }
    return drawn.value_or(Engine::Rect{});
}

Sight MeasureSight(Engine::SdlShell& shell, std::string name, std::string language, std::string shape)
{
    Engine::Application& app = shell.GetApplication();
    auto& ui = app.GetService<Engine::UISystem>();
    const Engine::Scene& scene = app.GetScene();
    const auto [width, height] = shell.Renderer().OutputSize();
    const float unitsPerPixel = GameUnitsPerPixel(ui);
    const auto& input = app.GetService<Engine::Input>();
    Sight sight;
    sight.Name = std::move(name);
    sight.Language = std::move(language);
    sight.Shape = std::move(shape);
    sight.UnitsPerPixel = unitsPerPixel;
    sight.Screen = {0, 0, input.ScreenSize().x, input.ScreenSize().y};
    sight.SafeArea = input.SafeArea();
    sight.Texts = MeasureTexts(shell, ui, scene, unitsPerPixel);
    sight.Controls = MeasureControls(ui, width, height, unitsPerPixel);
    sight.Placed = PlaceControls(ui);
    sight.Photos = MeasurePhotos(scene, unitsPerPixel);
    sight.Disabled = MeasureDisabled(scene);
    sight.HasLetters = MeasureLetters(scene, unitsPerPixel, sight.Letters);
    return sight;
}

} // namespace EndToEnd
