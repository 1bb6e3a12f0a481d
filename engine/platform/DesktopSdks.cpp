// DesktopSdks.cpp
// The JSON lines of the desktop SDKs.
#include "engine/platform/DesktopSdks.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"

#include <fmt/format.h>

#include <fstream>

namespace Engine
{

using nlohmann::ordered_json;

// Writes SDK calls as JSON lines instead of sending them anywhere. Public methods hand a kind, a
// name and an optional value to Record, which builds the line, logs it and appends it to the event
// file. The two analytics SDKs have a started flag each, and Refuse drops their events until it is
// set; the social calls have no such condition. Callbacks run inside the call that receives them,
// after its event is recorded.
void DesktopSdks::Initialize(const GameAnalyticsSettings& settings)
{
    // A repeated call keeps the first settings and records nothing.
    if (_gameAnalyticsInitialized)
        return;
    _gameAnalytics = settings;
    _gameAnalyticsInitialized = true;
    Record("gameAnalyticsInitialized", "", nullptr);
}

void DesktopSdks::AddDesignEvent(const std::string& eventName, float eventValue)
{
    if (Refuse(_gameAnalyticsInitialized, "game analytics", eventName))
        return;
    // The float widens to double in JSON, so 0.1f is written as 0.10000000149011612.
    Record("design", eventName, eventValue);
}

void DesktopSdks::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                      const std::string& progression02, const std::string& progression03,
                                      int32_t score)
{
    // A dropped event is named in the warning by its status, not by its progression.
    if (Refuse(_gameAnalyticsInitialized, "game analytics", ToString(status)))
        return;
    Record("progression", ToString(status), score,
           {{"progression01", progression01},
            {"progression02", progression02},
            {"progression03", progression03}});
}

void DesktopSdks::Start(const WebAnalyticsSettings& settings)
{
    if (_webAnalyticsStarted)
        return;
    _webAnalytics = settings;
    _webAnalyticsStarted = true;
    Record("webAnalyticsStarted", "", nullptr);
}

void DesktopSdks::LogScreen(const std::string& title)
{
    if (Refuse(_webAnalyticsStarted, "web analytics", title))
        return;
    Record("screenView", title, nullptr);
}

void DesktopSdks::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                           int64_t value)
{
    if (Refuse(_webAnalyticsStarted, "web analytics", category))
        return;
    Record("eventHit", category, value, {{"action", action}, {"label", label}});
}

void DesktopSdks::Initialize(std::function<void()> onInitialized)
{
    // Unlike the analytics starts, this is not limited to once: a second call records again and
    // calls back again.
    Record("socialInitialized", "", nullptr);
    if (onInitialized)
        onInitialized();
}

void DesktopSdks::ActivateApp()
{
    Record("activateApp", "", nullptr);
}

void DesktopSdks::FetchDeferredAppLink(DeferredAppLinkCallback callback)
{
    const std::optional<std::string>& link = EngineSettings::Current().DeferredAppLink;
    // The line shows a missing link as empty text, while the callback gets the optional itself and
    // can tell the two apart.
    Record("deferredAppLink", link.value_or(""), nullptr);
    if (callback)
        callback(link);
}

void DesktopSdks::Record(const char* kind, const std::string& name, const ordered_json& value,
                         ordered_json fields)
{
    // Pairs that start with a string make this list a JSON object, and ordered_json keeps the keys
    // in the order written here.
    const ordered_json event = {{"time", Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ")},
                                {"kind", kind},
                                {"name", name},
                                {"value", value},
                                {"fields", std::move(fields)}};
    // Indent -1 keeps the event on one line, with line breaks inside strings escaped. The replace
    // handler puts U+FFFD for ill-formed UTF-8, where the default would throw.
    const std::string line = event.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    Log::Info("[DesktopSdks] " + line);
    // Opened and closed for each event, so earlier lines are already handed over if the game stops
    // later.
    std::ofstream file(Files::Join(PersistentData::Path(), EventFileName), std::ios::app | std::ios::binary);
    file << line << '\n';
    // A file that did not open leaves the stream failed, so this one test covers opening as well
    // as writing.
    if (!file)
        Log::Error(fmt::format("[DesktopSdks] Could not append to {0}", EventFileName));
}

// True tells the caller to stop, so callers return on it before recording.
bool DesktopSdks::Refuse(bool ready, const char* sdk, const std::string& name) const
{
    if (!ready)
        Log::Warning(fmt::format("[DesktopSdks] The {0} SDK is not started; '{1}' is dropped.", sdk, name));
    return !ready;
}

} // namespace Engine
