// LookProbe.h
// Measures what a player sees of the settled scene: texts against what is drawn behind them, tap areas.
#pragma once

#include "engine/core/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class SdlShell;
} // namespace Engine

namespace EndToEnd
{

/** The relative luminance of an sRGB colour (channels 0 to 1), as WCAG 2.x defines it. */
double RelativeLuminance(double r, double g, double b);
/** The WCAG 2.x contrast ratio of two relative luminances, from 1 to 21. */
double ContrastRatio(double luminanceA, double luminanceB);

/** One text drawn in a settled frame. */
struct TextLook
{
    std::string Path;
    std::string Shown;
    /** It belongs to a control drawn disabled (not interactable, or dimmed by its own group). */
    bool Exempt = false;
    /** It lies over a level's photo, so it was measured over a white and a black photo as well. */
    bool OverPhoto = false;
    /** Against the pixels under its lines with every text hidden; 0 when none of it is on screen. */
    double Contrast = 0;
    /**
     * Its widest line and the height of its block of lines (of one line: its font size), against
     * its rectangle, in reference units.
     */
    float LinesWidth = 0;
    float LinesHeight = 0;
    float BoxWidth = 0;
    float BoxHeight = 0;
};

/** One tappable object, as far as taps reach it in the frame. */
struct ControlLook
{
    std::string Path;
    /** The longest runs of points, across and down, whose tap reaches it, in reference units. */
    float Width = 0;
    float Height = 0;
};

/** An interactive control's tap area: the union of its graphics that take taps, in screen pixels. */
struct PlacedControl
{
    std::string Path;
    /** Which canvas it lies on: the index of the canvas in the frame. */
    int Canvas = 0;
    Engine::Rect Area;
};

/** A framed photo as drawn, in screen pixels: the photo itself, its frame and the mat's face. */
struct PhotoLook
{
    std::string Path;
    Engine::Rect Drawn;
    Engine::Rect Frame;
    Engine::Rect Face;
};

/** A non-interactable game button and the opacity its face is drawn at. */
struct DisabledLook
{
    std::string Path;
    float DrawnAlpha = 0;
};

/** A game-screen sight's board boxes and keys against the size their layouts give them. */
struct LetterSizesLook
{
    /** From the board's measured size, its settings and the level's words. */
    float BoxRule = 0;
    /** From the keyboard's measured size and its settings; and the largest its area leaves room for. */
    float KeyRule = 0;
    float KeyRoom = 0;
    /** Path and drawn width and height (reference units) of every shown box and key. */
    struct Item
    {
        std::string Path;
        float Width = 0;
        float Height = 0;
        bool IsKey = false;
    };
    std::vector<Item> Items;
};

/** The tutorial's finger as drawn, and what it must leave in view: the key or box it points at and its kind.
 */
struct FingerLook
{
    /** The finger's graphics together, in screen pixels; empty while it is not shown. */
    Engine::Rect Drawn;
    Engine::Rect Target;
    /** Every other key of the keyboard, or box of the board, on screen: the target's neighbours and the rest.
     */
    std::vector<Engine::Rect> Others;
};

/** The shown graphics of `object` and its children together, in screen pixels; empty when none is shown. */
Engine::Rect DrawnRect(const Engine::GameObject& object);

/** Everything measured of one settled screen or popup in one language. */
struct Sight
{
    std::string Name;
    std::string Language;
    /** The display's shape, as "450x760" or "1080x2400 inset 0,120,0,80". */
    std::string Shape;
    /** The game's canvas units in one pixel; lengths below are in them. */
    float UnitsPerPixel = 1;
    /** The display and its safe area in pixels. */
    Engine::Rect Screen;
    Engine::Rect SafeArea;
    std::vector<TextLook> Texts;
    std::vector<ControlLook> Controls;
    std::vector<PlacedControl> Placed;
    std::vector<PhotoLook> Photos;
    std::vector<DisabledLook> Disabled;
    bool HasLetters = false;
    LetterSizesLook Letters;
    /** Set by the journeys on the tutorial's steps whose finger points at a key or a box. */
    std::optional<FingerLook> Finger;

    /** "main menu (de, 450x760)": what failure messages name. */
    std::string Where() const { return Name + " (" + Language + ", " + Shape + ")"; }
};

/**
 * Measures the frame that `shell` drew last. The texts' backgrounds come from the same frame drawn
 * again with every text hidden (and, under a text over a photo, with the photo all white and all
 * black); the frame is then drawn again as it was.
 */
Sight MeasureSight(Engine::SdlShell& shell, std::string name, std::string language, std::string shape);

} // namespace EndToEnd
