// WebRequestPump.cpp
// Driving curl's multi interface from the frame loop within a per-frame time budget.
#include "engine/platform/WebRequestPump.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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

WebRequestPump::WebRequestPump(Application& application)
{
    InitializeCurlOnce();
    _multi = curl_multi_init();
    // A few connections per host, like a browser: more requests wait for a free connection
    // instead of flooding a small server with connection attempts.
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, maximumHostConnections);
    _active.reserve(16);
    application.AddFrameStep(FrameStage::Routines, [this] { Pump(); });
}

WebRequestPump::~WebRequestPump()
{
    for (WebRequest* request : _active)
    {
        curl_multi_remove_handle(_multi, request->_easy);
        request->Abandon();
    }
    curl_multi_cleanup(_multi);
}

void WebRequestPump::Add(WebRequest& request)
{
    request._pump = this;
    _active.push_back(&request);
    curl_multi_add_handle(_multi, request._easy);
    // Puts the request on the wire now rather than at the next frame's pump.
    int running = 0;
    curl_multi_perform(_multi, &running);
}

void WebRequestPump::Remove(WebRequest& request)
{
    curl_multi_remove_handle(_multi, request._easy);
    request._pump = nullptr;
    std::erase(_active, &request);
}

void WebRequestPump::Pump()
{
    if (_active.empty())
        return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_frameBudget));
    // Only a frame in which transfers complete spends its budget: the routines they resume
    // usually start the next request at once.
    if (Perform() == 0)
        return;
    while (!_active.empty())
    {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        curl_multi_poll(_multi, nullptr, 0, static_cast<int>(std::ceil(left / 1000.0)), nullptr);
        Perform();
    }
}

int WebRequestPump::Perform()
{
    int running = 0;
    curl_multi_perform(_multi, &running);
    int completed = 0;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(_multi, message->easy_handle);
        std::erase(_active, request);
        ++completed;
        request->Finish(result);
    }
    return completed;
}

} // namespace Engine
