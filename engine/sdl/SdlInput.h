// SdlInput.h
// Turns SDL's mouse, finger and key events into the UI's input.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"

#include <array>
#include <cstddef>
#include <cstdint>

union SDL_Event;

namespace Engine
{

class Input;

/**
 * Feeds `Input` from SDL's events: the mouse as a pointer with its wheel (in notches, the way the
 * wheel turned even when the system flips it), fingers as touches with small ids (0 and up, the
 * lowest free one), Escape and Android's back key as the back key, typed text and Backspace as the
 * frame's input string. Positions become
 * pixels of the drawing area with y growing upwards. Mouse events that SDL makes up from touches
 * are dropped, so that a finger is one pointer, not two.
 */
class SdlInput final
{
public:
    explicit SdlInput(Input& input) : _input(input) {}

    /**
     * Feeds `event` if it is input. `windowSize` is the window's size in SDL's mouse coordinates,
     * `outputSize` the drawing area's in pixels (they differ on high-density screens).
     * \returns whether it was input.
     */
    bool Handle(const SDL_Event& event, Vector2Int windowSize, Vector2Int outputSize);

private:
    /** The touch id of SDL's finger `finger`, taking the lowest free one when it is new; -1 when all are
     * taken. */
    int32_t TouchId(int64_t finger, bool begins);
    void ReleaseTouchId(int32_t id);

    // Ten fingers are more than any phone reports; more are ignored until one lifts.
    static constexpr size_t MaximumTouches = 10;

    Input& _input;
    std::array<int64_t, MaximumTouches> _fingers{};
    std::array<bool, MaximumTouches> _fingerUsed{};
};

} // namespace Engine
