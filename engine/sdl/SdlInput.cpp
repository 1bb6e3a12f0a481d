// SdlInput.cpp
// SDL's input events as touches, pointer moves and buttons, and the back key.
#include "engine/sdl/SdlInput.h"

#include "engine/ui/Input.h"

#include <SDL.h>

#include <optional>

namespace Engine
{

namespace
{

/** A mouse position in window coordinates (y down) as drawing-area pixels (y up). */
Vector2 FromWindow(int x, int y, Vector2Int windowSize, Vector2Int outputSize)
{
    // The window size and the drawing area can differ, as on a high-density display: a window 540
    // wide over an output 1080 wide gives a scale of 2. A window size of zero falls back to 1
    // rather than dividing by zero.
    const float scaleX =
        windowSize.x > 0 ? static_cast<float>(outputSize.x) / static_cast<float>(windowSize.x) : 1;
    const float scaleY =
        windowSize.y > 0 ? static_cast<float>(outputSize.y) / static_cast<float>(windowSize.y) : 1;
    // Y is scaled first and then flipped against the output height: with a 540 x 960 window on a
    // 1080 x 1920 output, (100, 200) becomes (200, 1520).
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(outputSize.y) - static_cast<float>(y) * scaleY};
}

/** A finger position (0..1 over the window, y down) as drawing-area pixels (y up). */
Vector2 FromFinger(float x, float y, Vector2Int outputSize)
{
    // SDL gives fingers as fractions of the window, so the window size is not needed: (0.25, 0.25)
    // on 1080 x 1920 becomes (270, 1440).
    return {x * static_cast<float>(outputSize.x), (1 - y) * static_cast<float>(outputSize.y)};
}

// Returns false for a button without a counterpart and leaves `button` as it was, so the result
// must be checked before `button` is used.
bool ToButton(uint8_t sdlButton, PointerButton& button)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        button = PointerButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = PointerButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = PointerButton::Middle;
        return true;
    default:
        return false;
    }
}

/** The key of `KeyCode` that `key` is, by its place on the keyboard for the digits (any layout). */
std::optional<KeyCode> ToKeyCode(const SDL_Keysym& key)
{
    switch (key.sym)
    {
    case SDLK_TAB:
        return (key.mod & KMOD_SHIFT) != 0 ? KeyCode::BackTab : KeyCode::Tab;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    default:
        break;
    }
    // Scancodes name the physical key, so the digit row still matches on a layout such as French
    // AZERTY, where the unshifted 1 key types another character.
    switch (key.scancode)
    {
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1:
        return KeyCode::Digit1;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2:
        return KeyCode::Digit2;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3:
        return KeyCode::Digit3;
    case SDL_SCANCODE_4:
    case SDL_SCANCODE_KP_4:
        return KeyCode::Digit4;
    default:
        return std::nullopt;
    }
}

} // namespace

// The result tells whether the event's type belongs to input, not whether anything was fed: an
// ignored event of a handled type still returns true.
bool SdlInput::Handle(const SDL_Event& event, Vector2Int windowSize, Vector2Int outputSize)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        // SDL can also report a touch as a mouse event under this id. The finger events below feed
        // touches already, so taking both would count one press twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            _input.FeedMouseMove(FromWindow(event.motion.x, event.motion.y, windowSize, outputSize));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        PointerButton button = PointerButton::Left;
        if (event.button.which != SDL_TOUCH_MOUSEID && ToButton(event.button.button, button))
            _input.FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindow(event.button.x, event.button.y, windowSize, outputSize));
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
        {
            // "Natural" scrolling reports the wheel reversed; the game wants the wheel's own turn.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _input.FeedMouseWheel({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
        }
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const int32_t id = TouchId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0)
            return true;
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        _input.FeedTouch(id, phase, FromFinger(event.tfinger.x, event.tfinger.y, outputSize));
        // Released only after the end was fed, so the last phase carries the same id as the rest
        // of the touch.
        if (phase == TouchPhase::Ended)
            ReleaseTouchId(id);
        return true;
    }
    case SDL_KEYDOWN:
        // A held Escape feeds the back key once: its repeats fall through to `ToKeyCode`, which
        // has no entry for it.
        if (event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            _input.FeedBackKey();
        else if (event.key.keysym.sym == SDLK_BACKSPACE)
            _input.FeedBackspace(); // held down, it repeats like any text field's
        else if (const auto key = ToKeyCode(event.key.keysym); key && event.key.repeat == 0)
            _input.FeedKey(*key);
        return true;
    case SDL_TEXTINPUT:
        _input.FeedText(event.text.text);
        return true;
    default:
        return false;
    }
}

// Maps SDL's 64-bit finger ids to small slot numbers that stay fixed while the finger is down.
// Fingers 71 and 72 get 0 and 1; once 71 lifts, a new finger 90 takes 0 and 72 keeps 1.
int32_t SdlInput::TouchId(int64_t finger, bool begins)
{
    for (size_t i = 0; i < MaximumTouches; ++i)
        if (_fingerUsed[i] && _fingers[i] == finger)
            return static_cast<int32_t>(i);
    if (!begins)
        return -1; // a finger that went down before we tracked it, or one beyond the tenth
    for (size_t i = 0; i < MaximumTouches; ++i)
        if (!_fingerUsed[i])
        {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int32_t>(i);
        }
    // With every slot taken the finger stays untracked until it lifts, even if a slot frees
    // meanwhile, because its later events do not begin a touch.
    return -1;
}

void SdlInput::ReleaseTouchId(int32_t id)
{
    // The old finger id stays in `_fingers`; the lookup skips it because it tests this flag first.
    _fingerUsed[static_cast<size_t>(id)] = false;
}

} // namespace Engine
