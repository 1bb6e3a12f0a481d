// IGameAnalyticsSdk.h
// The game-analytics SDK: design and progression events, set up once from its settings asset.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/**
 * The SDK's settings asset: the keys of the game's account, supplied with a release build (empty
 * on desktop), and the build names that events are filed under.
 */
struct GameAnalyticsSettings
{
    /** The asset's place among the packed resources. */
    static constexpr const char* ResourcePath = "Settings/GameAnalytics";

    std::string GameKey;
    std::string SecretKey;
    std::vector<std::string> Builds;

    /** Reads `{"GameKey": "", "SecretKey": "", "Builds": ["…"]}`; absent or wrong members stay empty. */
    static GameAnalyticsSettings FromJson(const nlohmann::json& json);
};

/** How far a player got through a progression step. */
enum class ProgressionStatus : int32_t
{
    Start = 0,
    Complete = 1,
    Fail = 2
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(ProgressionStatus status);

/**
 * A game-analytics back end. Events sent before `Initialize` are dropped with a warning. Main
 * thread only.
 * \sa Sdks
 */
class IGameAnalyticsSdk
{
public:
    virtual ~IGameAnalyticsSdk() = default;

    /** Starts the SDK; the settings are never logged. A second call is ignored. */
    virtual void Initialize(const GameAnalyticsSettings& settings) = 0;
    virtual void AddDesignEvent(const std::string& eventName, float eventValue) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03,
                                     int32_t score) = 0;
};

} // namespace Engine
