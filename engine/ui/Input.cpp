// Input.cpp
// Applying fed input at the start of a frame and handing pointers to the event system.
#include "engine/ui/Input.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Queues what the platform feeds and replays it once per frame, in the `PlatformEvents` step. The
// touch, mouse and back key feeds only append a record to `_fed`; `BeginFrame` first clears what
// belonged to the last frame, then passes each record to `Apply`. Touches and mouse buttons update
// the state that the game polls before `SendPointer` hands the event on, so a handler already sees
// the new state.
constexpr size_t ReservedEvents = 256;
constexpr size_t ReservedTouches = 16;

// Left, right and middle give -1, -2 and -3, which keeps them apart from finger ids, counted from
// 0 up.
int32_t MousePointerId(PointerButton button)
{
    return -1 - static_cast<int32_t>(button);
}

bool Finished(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

Input::Input(Application& application)
{
    _touches.reserve(ReservedTouches);
    _fed.reserve(ReservedEvents);
    _applying.reserve(ReservedEvents);
    // The step captures `this`, so the object must stay alive and in place as long as the
    // application runs its frame steps.
    application.AddFrameStep(FrameStage::PlatformEvents, [this] { BeginFrame(); });
}

Input& Input::Current()
{
    return Application::Current()->GetService<Input>();
}

void Input::FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position)
{
    _fed.push_back({Fed::Kind::Touch, fingerId, phase, PointerButton::Left, false, position});
}

void Input::FeedMouseMove(Vector2 position)
{
    _fed.push_back({Fed::Kind::MouseMove, 0, TouchPhase::Moved, PointerButton::Left, false, position});
}

void Input::FeedMouseButton(PointerButton button, bool down, Vector2 position)
{
    _fed.push_back({Fed::Kind::MouseButton, 0, TouchPhase::Began, button, down, position});
}

void Input::FeedMouseWheel(Vector2 delta)
{
    // The turn travels in the record's position field; `Apply` adds it to the scroll and leaves
    // the mouse position alone.
    _fed.push_back({Fed::Kind::MouseWheel, 0, TouchPhase::Moved, PointerButton::Left, false, delta});
}

void Input::FeedBackKey()
{
    _fed.push_back({Fed::Kind::BackKey, 0, TouchPhase::Began, PointerButton::Left, true, {}});
}

void Input::BeginFrame()
{
    // A finished touch stays listed for the rest of the frame that ended it, so polling code can
    // see `Ended` or `Canceled` once.
    std::erase_if(_touches, [](const Touch& touch) { return Finished(touch.Phase); });
    for (Touch& touch : _touches)
    {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    _backKeyDown = false;
    _mouseScrollDelta = {};
    // Swapped, not copied: both strings keep their room, so a frame without typing allocates nothing.
    _inputString.swap(_fedText);
    _fedText.clear();
    // Text and keys have their own queues, so they are in place before the first pointer handler
    // runs, but their order relative to touches and clicks is not kept.
    _keysDown.swap(_fedKeys);
    _fedKeys.clear();
    // A handler may feed more input; that waits for the next frame.
    _applying.swap(_fed);
    for (const Fed& fed : _applying)
        Apply(fed);
    _applying.clear();
}

void Input::Apply(const Fed& fed)
{
    switch (fed.Type)
    {
    case Fed::Kind::Touch:
        ApplyTouch(fed);
        return;
    case Fed::Kind::MouseMove:
        _mousePosition = fed.Position;
        // The left pointer moves even when no button is held, which lets hovering work; the others
        // move only while held. With the right button down, one move sends id -1, then -2.
        for (const PointerButton button : {PointerButton::Left, PointerButton::Right, PointerButton::Middle})
            if (GetMouseButton(button) || button == PointerButton::Left)
                SendPointer(PointerInput::Kind::Move, MousePointerId(button), button, fed.Position);
        return;
    case Fed::Kind::MouseButton:
        ApplyMouseButton(fed);
        return;
    case Fed::Kind::BackKey:
        _backKeyDown = true;
        return;
    case Fed::Kind::MouseWheel:
        // Turns between two frames add up, so a fast spin is not cut to its last notch.
        _mouseScrollDelta += fed.Position;
        return;
    }
}

void Input::ApplyTouch(const Fed& fed)
{
    // Finished entries are skipped, so a finger id that lifts and lands again within one frame
    // gets a second entry.
    auto touch = std::find_if(_touches.begin(), _touches.end(),
                              [&](const Touch& t) { return t.FingerId == fed.Id && !Finished(t.Phase); });
    if (fed.Phase == TouchPhase::Began)
    {
        if (touch != _touches.end())
            return; // the finger is already down
        if (!_multiTouchEnabled && _singleFinger)
            return;
        _singleFinger = fed.Id;
        _touches.push_back({fed.Id, fed.Position, {}, TouchPhase::Began});
        SendPointer(PointerInput::Kind::Down, fed.Id, PointerButton::Left, fed.Position);
        return;
    }
    if (touch == _touches.end())
        return; // a finger that was ignored, or never went down
    // Adds up over the frame, and must run before the position is replaced: moves from 10 to 14 to
    // 20 leave a delta of 4 + 6 = 10.
    touch->DeltaPosition += fed.Position - touch->Position;
    touch->Position = fed.Position;
    if (fed.Phase == TouchPhase::Moved || fed.Phase == TouchPhase::Stationary)
    {
        // A touch that lands and moves in one frame still reads `Began`, so polling code does not
        // miss its start.
        if (touch->Phase != TouchPhase::Began)
            touch->Phase = TouchPhase::Moved;
        SendPointer(PointerInput::Kind::Move, fed.Id, PointerButton::Left, fed.Position);
        return;
    }
    touch->Phase = fed.Phase;
    if (_singleFinger == fed.Id)
        _singleFinger.reset();
    SendPointer(PointerInput::Kind::Up, fed.Id, PointerButton::Left, fed.Position);
}

void Input::ApplyMouseButton(const Fed& fed)
{
    bool& held = _mouseButtons[static_cast<size_t>(fed.Button)];
    _mousePosition = fed.Position;
    // A repeated report of the same state moves the mouse position but sends no second down or up.
    if (held == fed.Down)
        return;
    held = fed.Down;
    SendPointer(fed.Down ? PointerInput::Kind::Down : PointerInput::Kind::Up, MousePointerId(fed.Button),
                fed.Button, fed.Position);
}

void Input::SendPointer(PointerInput::Kind kind, int32_t id, PointerButton button, Vector2 position)
{
    // Without a handler the event is dropped, though the polled state has still changed.
    if (_pointerHandler)
        _pointerHandler({kind, id, button, position});
}

} // namespace Engine
