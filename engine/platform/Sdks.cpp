// Sdks.cpp
// The desktop stand-ins serve every SDK.
#include "engine/platform/Sdks.h"

#include "engine/platform/DesktopSdks.h"

namespace Engine
{

Sdks::Sdks(Application&) : _desktop(std::make_unique<DesktopSdks>()) {}

Sdks::~Sdks() = default;

IGameAnalyticsSdk& Sdks::GameAnalytics()
{
    return *_desktop;
}

IWebAnalyticsSdk& Sdks::WebAnalytics()
{
    return *_desktop;
}

ISocialSdk& Sdks::Social()
{
    return *_desktop;
}

} // namespace Engine
