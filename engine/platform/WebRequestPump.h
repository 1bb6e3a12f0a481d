// WebRequestPump.h
// The application's network pump: carries every web request on one curl multi handle.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/WebRequest.h"

#include <chrono>
#include <memory>
#include <vector>

typedef void CURLM;

namespace Engine
{

struct CurlLibrary;

/**
 * Carries the application's web requests. A request sent before the application's first frame has
 * been drawn goes on the wire after it, so that the network library is not loaded and set up while
 * the player waits for the first picture. Its frame step (in the routine stage) moves their data
 * and, after a completion, keeps waiting for the next ones within a small per-frame budget; its
 * idle step carries them through the time a paced loop leaves between frames. When a transfer
 * completes its request completes, and the routine awaiting it resumes at once, so a chain of
 * downloads started one after the other is not held to one request per frame. The curl handles of
 * finished transfers are kept for the next ones, so that a chain of downloads does not build a
 * handle per request.
 * \sa WebRequest, Application::IdleUntil
 */
class WebRequestPump final : public IApplicationService
{
public:
    explicit WebRequestPump(Application& application);
    /** Ends the transfers still running; their requests stay not done. */
    ~WebRequestPump() override;

    /**
     * The longest the pump spends inside one frame, in seconds; only frames in which transfers
     * complete use it up. The time between frames is the idle step's, so the default (4 ms of a
     * 16.7 ms frame at 60 fps) leaves the frame to the game while headless runs, which have no
     * time between frames, still chain their downloads.
     */
    void SetFrameBudget(double seconds) { _frameBudget = seconds; }
    double FrameBudget() const { return _frameBudget; }
    /** How many requests are in flight, or held until the first frame has been drawn. */
    size_t ActiveCount() const { return _active.size() + _held.size(); }

private:
    friend class WebRequest;

    /** Starts carrying `request`, at once or, before the first frame has been drawn, after it. */
    void Add(WebRequest& request);
    /** Puts the held requests on the wire once the first frame has been drawn. */
    void StartHeld();
    /** Sets up the transfer of `request` and puts it on the wire; fails the request when it cannot. */
    void Start(WebRequest& request);
    /** Opens the network library and the multi handle. \returns whether both are there. */
    bool OpenMulti();
    /** Stops carrying `request` without completing it. */
    void Remove(WebRequest& request);
    /** A handle for the next transfer: a kept one, else a new one (none when curl cannot make one). */
    std::unique_ptr<CURL, CurlEasyCleanup> TakeHandle();
    /** Keeps the handle of a transfer that has left the multi handle, its settings cleared. */
    void KeepHandle(std::unique_ptr<CURL, CurlEasyCleanup> easy);
    void Pump();
    /** Carries the transfers until `deadline` or until none is left. \returns whether any ran. */
    bool PumpUntil(std::chrono::steady_clock::time_point deadline);
    /** Moves data once without waiting and completes finished requests until `deadline`. \returns how many
     * completed. */
    int Perform(std::chrono::steady_clock::time_point deadline);

    struct MultiCleanup
    {
        void operator()(CURLM* multi) const;
    };
    Application& _application;
    const CurlLibrary* _curl = nullptr;
    std::unique_ptr<CURLM, MultiCleanup> _multi;
    std::vector<WebRequest*> _active;
    std::vector<WebRequest*> _held;
    std::vector<std::unique_ptr<CURL, CurlEasyCleanup>> _keptHandles;
    double _frameBudget = 0.004;
};

} // namespace Engine
