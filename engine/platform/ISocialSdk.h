// ISocialSdk.h
// The social SDK: activation of the app and the deferred app link of the install.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine
{

/**
 * A social network's SDK. Its answers come through callbacks on the main thread, possibly
 * frames later.
 * \sa Sdks
 */
class ISocialSdk
{
public:
    using DeferredAppLinkCallback = std::function<void(const std::optional<std::string>& targetUrl)>;

    virtual ~ISocialSdk() = default;

    /** Starts the SDK and calls `onInitialized` when it is ready. */
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    /** Reports that the app was opened. */
    virtual void ActivateApp() = 0;
    /** Asks for the link the player followed to install the app; none when there is none. */
    virtual void FetchDeferredAppLink(DeferredAppLinkCallback callback) = 0;
};

} // namespace Engine
