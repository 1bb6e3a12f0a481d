// ViewStyle.h
// The colours of the word board and the keyboard, in one place for the scene to fill.
#pragma once

#include "engine/core/Color.h"

namespace VantorelLab
{

/**
 * The look of the boxes and keys: the tile's tint in each state and the letters' colours. The
 * tiles themselves are white, so each state's background is the tile in one of these colours.
 */
struct ViewStyle
{
    Engine::Color CommonBox{0.93f, 0.93f, 0.95f, 1};
    Engine::Color SelectedBox{1.0f, 0.84f, 0.35f, 1};
    Engine::Color HintedBox{0.55f, 0.80f, 1.0f, 1};
    Engine::Color SolvedBox{0.45f, 0.82f, 0.45f, 1};
    Engine::Color WrongBox{0.95f, 0.30f, 0.30f, 1};
    Engine::Color BoxLetter{0.16f, 0.16f, 0.22f, 1};
    Engine::Color Marker{0.85f, 0.45f, 0.10f, 1};
    Engine::Color Key{0.98f, 0.98f, 1.0f, 1};
    Engine::Color KeyLetter{0.16f, 0.16f, 0.22f, 1};
    Engine::Color TutorialLetter{0.90f, 0.35f, 0.10f, 1};
};

} // namespace VantorelLab
