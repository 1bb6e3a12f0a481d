// WebRequestPump.cpp
// Driving curl's multi interface from the frame loop within a per-frame time budget.
#include "engine/platform/WebRequestPump.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Engine
{

namespace
{

constexpr long maximumHostConnections = 4;

void InitializeCurlOnce()
{
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialized)
        Log::Error("[WebRequest] The network library could not be initialised");
}

} // namespace

void WebRequestPump::MultiCleanup::operator()(CURLM* multi) const
{
    curl_multi_cleanup(multi);
}

WebRequestPump::WebRequestPump(Application& application)
{
    InitializeCurlOnce();
    _multi.reset(curl_multi_init());
    // A few connections per host, like a browser: more requests wait for a free connection
    // instead of flooding a small server with connection attempts.
    curl_multi_setopt(_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, maximumHostConnections);
    _active.reserve(16);
    application.AddFrameStep(FrameStage::Routines, [this] { Pump(); });
    application.AddIdleStep(
        [this](std::chrono::steady_clock::time_point deadline) { return PumpUntil(deadline); });
}

WebRequestPump::~WebRequestPump()
{
    for (WebRequest* request : _active)
    {
        curl_multi_remove_handle(_multi.get(), request->_easy.get());
        request->Abandon();
    }
}

void WebRequestPump::Add(WebRequest& request)
{
    request._pump = this;
    _active.push_back(&request);
    curl_multi_add_handle(_multi.get(), request._easy.get());
    // Puts the request on the wire now rather than at the next frame's pump.
    int running = 0;
    curl_multi_perform(_multi.get(), &running);
}

void WebRequestPump::Remove(WebRequest& request)
{
    curl_multi_remove_handle(_multi.get(), request._easy.get());
    request._pump = nullptr;
    std::erase(_active, &request);
}

void WebRequestPump::Pump()
{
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
        curl_multi_poll(_multi.get(), nullptr, 0, waitMilliseconds, &ready);
        if (ready == 0 && !completed)
            return;
    }
}

bool WebRequestPump::PumpUntil(std::chrono::steady_clock::time_point deadline)
{
    if (_active.empty())
        return false;
    Perform(deadline);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!_active.empty() && left.count() > 0)
    {
        int ready = 0;
        curl_multi_poll(_multi.get(), nullptr, 0, static_cast<int>(left.count()), &ready);
        Perform(deadline);
    }
    return true;
}

int WebRequestPump::Perform(std::chrono::steady_clock::time_point deadline)
{
    int running = 0;
    curl_multi_perform(_multi.get(), &running);
    int completed = 0;
    int queued = 0;
    // A completion resumes a routine that may start and even finish the next transfer at once, so
    // the deadline is checked here too; what is left waits for the next frame.
    while (std::chrono::steady_clock::now() < deadline)
    {
        CURLMsg* message = curl_multi_info_read(_multi.get(), &queued);
        if (!message)
            break;
        if (message->msg != CURLMSG_DONE)
            continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(_multi.get(), message->easy_handle);
        std::erase(_active, request);
        ++completed;
        request->Finish(result);
    }
    return completed;
}

} // namespace Engine
