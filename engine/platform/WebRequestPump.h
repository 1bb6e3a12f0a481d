// WebRequestPump.h
// The application's network pump: carries every web request on one curl multi handle.
#pragma once

#include "engine/core/Application.h"

#include <chrono>
#include <vector>

typedef void CURLM;

namespace Engine
{

class WebRequest;

/**
 * Carries the application's web requests; its frame step (in the routine stage) moves their data
 * without waiting. When a transfer completes its request completes, and the routine awaiting it
 * resumes at once; after a completion the pump keeps waiting for the next ones within a small
 * per-frame budget, so that a chain of downloads started one after the other is not held to one
 * request per frame.
 * \sa WebRequest
 */
class WebRequestPump final : public IApplicationService
{
public:
    explicit WebRequestPump(Application& application);
    /** Ends the transfers still running; their requests stay not done. */
    ~WebRequestPump() override;

    /**
     * The longest the pump spends in one frame, in seconds; only frames in which transfers
     * complete use it up. The default (12 ms of a 16.7 ms frame at 60 fps) lets a chain of small
     * downloads from a near server run about as fast as without frames, and leaves the rest of
     * the frame to tweens and rendering.
     */
    void SetFrameBudget(double seconds) { _frameBudget = seconds; }
    double FrameBudget() const { return _frameBudget; }
    /** How many requests are in flight. */
    size_t ActiveCount() const { return _active.size(); }

private:
    friend class WebRequest;

    /** Starts carrying `request`, whose easy handle is set up. */
    void Add(WebRequest& request);
    /** Stops carrying `request` without completing it. */
    void Remove(WebRequest& request);
    void Pump();
    /** Moves data once without waiting and completes finished requests until `deadline`. \returns how many completed. */
    int Perform(std::chrono::steady_clock::time_point deadline);

    CURLM* _multi;
    std::vector<WebRequest*> _active;
    double _frameBudget = 0.012;
};

} // namespace Engine
