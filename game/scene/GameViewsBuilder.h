// GameViewsBuilder.h
// Builds the word board with its box template and the keyboard with its keys, in the game's look.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Templates.h"
#include "game/level/PlayabilityRule.h"

#include <memory>

namespace Engine
{
class Canvas;
class RectTransform;
class Sprite;
} // namespace Engine

namespace VantorelLab
{

class DedicatedKeyboard;
class WordBoard;
struct Theme;

/**
 * The scene's part for the game screen's board and keyboard: their objects, settings and
 * references. Boxes and keys are the rounded tile "UI/Tile", tinted per state from the theme.
 */
class GameViewsBuilder final
{
public:
    /** Keys in the keyboard: two rows of seven, the most any playable level's word has. */
    static constexpr int KeyCount = static_cast<int>(PlayabilityRule::MaxWordKeys);

    GameViewsBuilder() = delete;

    /**
     * A board filling `container`, whose height it sets to fit the safe area of `screen`.
     * \returns its component, measured by the caller through `UpdateBoardSize`.
     */
    static WordBoard& BuildWordBoard(Engine::RectTransform& container, Engine::Canvas& canvas,
                                     Engine::RectTransform& screen, const Theme& theme);
    /** A keyboard of `KeyCount` hidden keys filling `area`. */
    static DedicatedKeyboard& BuildDedicatedKeyboard(Engine::RectTransform& area, Engine::Canvas& canvas,
                                                     const Theme& theme);
    /** The template of one board box in `theme`. */
    static Engine::TemplateFactory BoardLetterItemTemplate(const Theme& theme);
};

} // namespace VantorelLab
