// Sdks.h
// The analytics and social SDKs of the application.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/IGameAnalyticsSdk.h"
#include "engine/platform/ISocialSdk.h"
#include "engine/platform/IWebAnalyticsSdk.h"

#include <memory>

namespace Engine
{

class DesktopSdks;

/**
 * The third-party SDKs the maker's services report to. On desktop all three are `DesktopSdks`.
 * \sa IGameAnalyticsSdk, IWebAnalyticsSdk, ISocialSdk
 */
class Sdks final : public IApplicationService
{
public:
    explicit Sdks(Application& application);
    ~Sdks() override;

    IGameAnalyticsSdk& GameAnalytics();
    IWebAnalyticsSdk& WebAnalytics();
    ISocialSdk& Social();

private:
    std::unique_ptr<DesktopSdks> _desktop;
};

} // namespace Engine
