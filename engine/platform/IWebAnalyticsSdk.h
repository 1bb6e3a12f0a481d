// IWebAnalyticsSdk.h
// The web-analytics SDK: screen views and event hits for one tracking property.
#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

enum class WebAnalyticsLogLevel : int32_t
{
    Verbose = 0,
    Info = 1,
    Warning = 2,
    Error = 3
};

/** How the tracker reports; set once before the first hit. The tracking code is never logged. */
struct WebAnalyticsSettings
{
    std::string BundleVersion;
    bool AnonymizeIp = false;
    std::string BundleIdentifier;
    std::string ProductName;
    bool EnableAdvertisingId = false;
    int32_t SessionTimeoutSeconds = 0;
    int32_t DispatchPeriodSeconds = 0;
    int32_t SampleFrequencyPercent = 100;
    WebAnalyticsLogLevel LogLevel = WebAnalyticsLogLevel::Warning;
    std::string TrackingCode;
};

/**
 * A web-analytics tracker. Hits sent before `Start` are dropped with a warning. Main thread only.
 * \sa Sdks
 */
class IWebAnalyticsSdk
{
public:
    virtual ~IWebAnalyticsSdk() = default;

    /** Whether `Start` has run. */
    virtual bool Started() const = 0;
    /** Starts the tracker with `settings`; a second call is ignored. */
    virtual void Start(const WebAnalyticsSettings& settings) = 0;
    virtual void LogScreen(const std::string& title) = 0;
    virtual void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                          int64_t value) = 0;
};

} // namespace Engine
