// Time.h
// Game time: advances only with frames, never with the wall clock.
#pragma once

#include <cstdint>

namespace Engine
{

/** The frame clock. Only the `Application` moves it, once per frame. */
class Time final
{
public:
    /** Seconds of game time since the application started. */
    static double time() { return _time; }
    /** Seconds of game time that the current frame covers. */
    static float deltaTime() { return _deltaTime; }
    /** The frame's real duration in seconds, before any time scale. */
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    /** Frames begun since the application started; the first frame is 1. */
    static int64_t frameCount() { return _frameCount; }

    /** Begins a frame that covers `deltaSeconds`. */
    static void BeginFrame(float deltaSeconds);
    /** Back to time 0 and frame 0, for a new application. */
    static void Reset();

private:
    static inline double _time = 0;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline int64_t _frameCount = 0;
};

} // namespace Engine
