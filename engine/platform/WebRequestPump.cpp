// WebRequestPump.cpp
// Driving curl's multi interface from the frame loop within a per-frame time budget.
#include "engine/platform/WebRequestPump.h"

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Engine
{

namespace
{

constexpr long maximumHostConnections = 4;
// As many handles as transfers run at once on one host; more would only hold memory.
constexpr size_t maximumKeptHandles = maximumHostConnections;

} // namespace

void WebRequestPump::MultiCleanup::operator()(CURLM* multi) const
{
    CurlLibrary::Opened().multi_cleanup(multi);
}

WebRequestPump::WebRequestPump(Application& application) : _application(application)
{
    _active.reserve(16);
    application.AddFrameStep(FrameStage::Routines, [this] { Pump(); });
    application.AddIdleStep(
        [this](std::chrono::steady_clock::time_point deadline) { return PumpUntil(deadline); });
}

WebRequestPump::~WebRequestPump()
{
    for (WebRequest* request : _active)
    {
        _curl->multi_remove_handle(_multi.get(), request->_easy.get());
        request->Abandon();
    }
    for (WebRequest* request : _held)
        request->Abandon();
}

void WebRequestPump::Add(WebRequest& request)
{
    request._pump = this;
    _held.push_back(&request);
    StartHeld();
}

void WebRequestPump::StartHeld()
{
    if (_held.empty() || _application.FramesRun() == 0)
        return;
    // A request that fails here completes at once, and the routine it resumes may send the next.
    while (!_held.empty())
    {
        WebRequest& request = *_held.front();
        _held.erase(_held.begin());
        Start(request);
    }
}

void WebRequestPump::Start(WebRequest& request)
{
    if (!OpenMulti())
    {
        request._pump = nullptr;
        request.Fail("The network library could not be loaded");
        return;
    }
    request._easy = TakeHandle();
    if (!request.SetUpTransfer(*_curl))
    {
        request._pump = nullptr;
        request.Fail("Could not set up the transfer");
        return;
    }
    _active.push_back(&request);
    _curl->multi_add_handle(_multi.get(), request._easy.get());
    // Puts the request on the wire now rather than at the next frame's pump. The first step opens a
    // connection when there is none to reuse; one to a near server is up at once, and the second step
    // sends the request on it, so that what the caller does next overlaps the server's answer.
    int running = 0;
    _curl->multi_perform(_multi.get(), &running);
    _curl->multi_perform(_multi.get(), &running);
}

bool WebRequestPump::OpenMulti()
{
    if (_multi)
        return true;
    std::string failure;
    _curl = CurlLibrary::Open(failure);
    if (!_curl)
    {
        Log::Error("[WebRequest] The network library could not be opened: " + failure);
        return false;
    }
    _multi.reset(_curl->multi_init());
    // A few connections per host, like a browser: more requests wait for a free connection
    // instead of flooding a small server with connection attempts.
    _curl->multi_setopt(_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, maximumHostConnections);
    return _multi != nullptr;
}

void WebRequestPump::Remove(WebRequest& request)
{
    request._pump = nullptr;
    if (std::erase(_held, &request) > 0)
        return;
    _curl->multi_remove_handle(_multi.get(), request._easy.get());
    std::erase(_active, &request);
    KeepHandle(std::move(request._easy));
}

std::unique_ptr<CURL, CurlEasyCleanup> WebRequestPump::TakeHandle()
{
    if (_keptHandles.empty())
        return std::unique_ptr<CURL, CurlEasyCleanup>(_curl->easy_init());
    auto easy = std::move(_keptHandles.back());
    _keptHandles.pop_back();
    return easy;
}

void WebRequestPump::KeepHandle(std::unique_ptr<CURL, CurlEasyCleanup> easy)
{
    if (!easy || _keptHandles.size() >= maximumKeptHandles)
        return;
    // Cleared now, so that a kept handle points at no request that is gone; its connections stay
    // in the multi handle's cache either way.
    _curl->easy_reset(easy.get());
    _keptHandles.push_back(std::move(easy));
}

void WebRequestPump::Pump()
{
    StartHeld();
    if (_active.empty())
        return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(_frameBudget));
    // Data that is already there is always taken. Only a frame in which transfers complete
    // waits for more: the routines they resume usually start the next request at once.
    bool completed = false;
    while (Clock::now() < deadline)
    {
        completed = Perform(deadline) > 0 || completed;
        if (_active.empty())
            return;
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        const int waitMilliseconds =
            completed ? static_cast<int>((std::max<int64_t>(left, 0) + 999) / 1000) : 0;
        int ready = 0;
        _curl->multi_poll(_multi.get(), nullptr, 0, waitMilliseconds, &ready);
        if (ready == 0 && !completed)
            return;
    }
}

bool WebRequestPump::PumpUntil(std::chrono::steady_clock::time_point deadline)
{
    StartHeld();
    if (_active.empty())
        return false;
    Perform(deadline);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!_active.empty() && left.count() > 0)
    {
        int ready = 0;
        _curl->multi_poll(_multi.get(), nullptr, 0, static_cast<int>(left.count()), &ready);
        Perform(deadline);
    }
    return true;
}

int WebRequestPump::Perform(std::chrono::steady_clock::time_point deadline)
{
    int running = 0;
    _curl->multi_perform(_multi.get(), &running);
    int completed = 0;
    int queued = 0;
    // A completion resumes a routine that may start and even finish the next transfer at once, so
    // the deadline is checked here too; what is left waits for the next frame.
    while (std::chrono::steady_clock::now() < deadline)
    {
        CURLMsg* message = _curl->multi_info_read(_multi.get(), &queued);
        if (!message)
            break;
        if (message->msg != CURLMSG_DONE)
            continue;
        WebRequest* request = nullptr;
        _curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        _curl->multi_remove_handle(_multi.get(), message->easy_handle);
        std::erase(_active, request);
        ++completed;
        request->Finish(result, *this);
    }
    return completed;
}

} // namespace Engine
