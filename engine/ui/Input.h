// Input.h
// Touches, the mouse, the back key and the display, fed by the platform backend or by tests.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/** Where a touch is in its life. */
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4
};

/** One finger on the screen; positions are screen pixels, y up from the bottom edge. */
struct Touch
{
    int32_t FingerId = 0;
    Vector2 Position;
    /** How far it moved since the last frame. */
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

/** A pointer's button; touches count as the primary (left) one. */
enum class PointerButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2
};

/** A pointer going down, moving or going up, as the event system receives it. */
struct PointerInput
{
    enum class Kind : int32_t
    {
        Down = 0,
        Move = 1,
        Up = 2
    };

    Kind Type = Kind::Down;
    /** A touch's finger id (0 and up), or for the mouse -1, -2, -3 for its left, right, middle button. */
    int32_t PointerId = 0;
    PointerButton Button = PointerButton::Left;
    Vector2 Position;
};

/** The desktop keyboard's keys that stand for no letter and that the game plays with. */
enum class KeyCode : int32_t
{
    Tab,
    BackTab, // Shift+Tab
    Up,
    Down,
    Left,
    Right,
    Return,
    Digit1,
    Digit2,
    Digit3,
    Digit4
};

/**
 * The application's input. The platform backend (SDL's events) and tests feed it through the
 * `Feed…` and `Set…` calls at any time; what was fed is applied at the start of the next frame,
 * in order, so that a frame sees one consistent state and a tap that begins and ends between two
 * frames still reaches the event system. Positions are screen pixels with y growing upwards.
 */
class Input final : public IApplicationService
{
public:
    explicit Input(Application& application);

    /** The input of the application alive now; there must be one. */
    static Input& Current();

    // [SECTION] What the game reads

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /** The touch at `index` (0 … `TouchCount()` − 1), in the order the fingers went down. */
    const Touch& GetTouch(int index) const { return _touches[static_cast<size_t>(index)]; }
    /** When off, only the first finger down is tracked until it lifts. */
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
    /**
     * What the physical keyboard typed in this frame, in order: UTF-8 text, with one '\b' for each
     * press of Backspace. Empty on a phone, whose on-screen keyboard the game never opens.
     */
    const std::string& InputString() const { return _inputString; }
    /** The keys of `KeyCode` that went down in this frame, in order. Empty on a phone. */
    const std::vector<KeyCode>& KeysDown() const { return _keysDown; }
    /** The back key (Android back, Escape on desktop) went down in this frame. */
    bool GetBackKeyDown() const { return _backKeyDown; }
    /**
     * Takes this frame's back key away from everything that reads it later in the frame, as a
     * window in front of the game (an advert) keeps it for itself.
     */
    void ConsumeBackKey() { _backKeyDown = false; }
    Vector2 MousePosition() const { return _mousePosition; }
    bool GetMouseButton(PointerButton button) const { return _mouseButtons[static_cast<size_t>(button)]; }
    /** How far the mouse wheel turned in this frame, in notches: y away from the player, x to the right. */
    Vector2 MouseScrollDelta() const { return _mouseScrollDelta; }
    /** The display's size in pixels. */
    Vector2 ScreenSize() const { return _screenSize; }
    /** The part of the display free of notches and rounded corners, in pixels (y up); the whole screen unless
     * set. */
    Rect SafeArea() const { return _safeArea.value_or(Rect{0, 0, _screenSize.x, _screenSize.y}); }

    // [SECTION] What the platform backend and tests feed

    /** A finger went down (`Began`), moved (`Moved`) or lifted (`Ended`, `Canceled`). */
    void FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position);
    void FeedMouseMove(Vector2 position);
    void FeedMouseButton(PointerButton button, bool down, Vector2 position);
    /** The mouse wheel turned by `delta` notches (y away from the player, x to the right). */
    void FeedMouseWheel(Vector2 delta);
    /** The back key went down. */
    void FeedBackKey();
    /** The keyboard typed `text` (UTF-8). */
    void FeedText(std::string_view text) { _fedText += text; }
    /** Backspace went down. */
    void FeedBackspace() { _fedText += '\b'; }
    /** A key of `KeyCode` went down. */
    void FeedKey(KeyCode key) { _fedKeys.push_back(key); }
    /** The display's size in pixels; applies at once. */
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    /** The safe area in pixels (y up), or none for the whole screen; applies at once. */
    void SetSafeArea(std::optional<Rect> safeArea) { _safeArea = safeArea; }

    /** Where pointer events go (the event system sets itself here). */
    void SetPointerHandler(std::function<void(const PointerInput&)> handler)
    {
        _pointerHandler = std::move(handler);
    }

private:
    struct Fed
    {
        enum class Kind : int32_t
        {
            Touch = 0,
            MouseMove = 1,
            MouseButton = 2,
            BackKey = 3,
            MouseWheel = 4
        };
        Kind Type;
        int32_t Id;
        TouchPhase Phase;
        PointerButton Button;
        bool Down;
        Vector2 Position;
    };

    /** The frame's first step: ends last frame's finished touches, then applies what was fed. */
    void BeginFrame();
    void Apply(const Fed& fed);
    void ApplyTouch(const Fed& fed);
    void ApplyMouseButton(const Fed& fed);
    void SendPointer(PointerInput::Kind kind, int32_t id, PointerButton button, Vector2 position);

    std::vector<Touch> _touches;
    std::vector<Fed> _fed;
    std::vector<Fed> _applying;
    // The finger tracked while multi-touch is off; other fingers are ignored until it lifts.
    std::optional<int32_t> _singleFinger;
    bool _multiTouchEnabled = true;
    bool _backKeyDown = false;
    std::string _fedText;
    std::string _inputString;
    std::vector<KeyCode> _fedKeys;
    std::vector<KeyCode> _keysDown;
    Vector2 _mousePosition;
    bool _mouseButtons[3] = {false, false, false};
    Vector2 _mouseScrollDelta;
    Vector2 _screenSize{1080, 1920};
    std::optional<Rect> _safeArea;
    std::function<void(const PointerInput&)> _pointerHandler;
};

} // namespace Engine
