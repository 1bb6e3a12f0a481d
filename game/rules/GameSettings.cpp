// GameSettings.cpp
// Hint prices, special characters and reading the settings asset.
#include "game/rules/GameSettings.h"

#include "engine/platform/EngineSettings.h"
#include "engine/platform/Resources.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/SafeNumbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace VantorelLab
{

namespace
{

// Where the content server's paths begin in each address; the base before it is replaceable.
constexpr std::string_view ContentPathStart = "/tarnisk/";

// Builds the settings record from JSON and answers lookups on it. Load starts from the defaults,
// replaces them with the result of FromJson if the whole asset parses, and then applies the
// content address override. FromJson passes scalar members through ReadMember, which leaves a
// field untouched when its member is absent, and price rows through ReadHintSettings, which is
// strict. Errors travel as exceptions up to Load, which logs them and keeps the defaults.
template <typename T> void ReadMember(const nlohmann::json& asset, const char* name, T& field)
{
    const auto member = asset.find(name);
    if (member == asset.end())
        return;
    // bool counts as an integral type in C++, so it is excluded by name and read by get_to
    // together with floats and strings. get_to throws on a mismatched type, such as text for a
    // float.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        field = SafeNumbers::ReadInteger<T>(*member);
    else
        member->get_to(field);
}

// Both members are required: at() throws when one is missing, and an unknown hint name throws as
// well. One bad row therefore fails the whole asset.
HintSettings ReadHintSettings(const nlohmann::json& row)
{
    HintSettings settings;
    const auto name = row.at("HintType").get<std::string>();
    const auto hintType = HintTypeFromString(name);
    if (!hintType)
        throw std::invalid_argument(fmt::format("Unknown hint type: {0}", name));
    settings.HintType = *hintType;
    settings.Price = SafeNumbers::ReadInteger<int32_t>(row.at("Price"));
    return settings;
}

// Replaces the text before the first "/tarnisk/": "A/tarnisk/levels" with base "B" becomes
// "B/tarnisk/levels". An address without that marker is left unchanged.
void ReplaceBase(std::string& url, std::string_view baseUrl)
{
    const auto start = url.find(ContentPathStart);
    if (start != std::string::npos)
        url.replace(0, start, baseUrl);
}

} // namespace

int32_t GameSettings::GetHintPrice(HintType hintType) const
{
    for (const HintSettings& row : HintPrices)
        if (row.HintType == hintType)
            return row.Price;
    // HintPrices has no default rows, so after a failed load every lookup ends here.
    const std::string message = fmt::format("Could not find price for hint type: {0}", ToString(hintType));
    CommonLogger::LogError(message);
    throw HintPriceNotFound(message);
}

bool GameSettings::IsSpecialChar(char16_t character)
{
    // Compares one UTF-16 unit, so other dashes and the no-break space do not count as special.
    return std::find(SpecialChars.begin(), SpecialChars.end(), character) != SpecialChars.end();
}

GameSettings GameSettings::Load()
{
    GameSettings settings;
    try
    {
        const auto text = Engine::Resources::LoadText(SettingsFilePath);
        // Throwing lets a missing asset take the same path as a malformed one.
        if (!text)
            throw std::runtime_error(fmt::format("there is no asset {0}", SettingsFilePath));
        // Assigned only once everything is parsed, so a failure halfway never leaves a mix of
        // asset values and defaults.
        settings = FromJson(*text);
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogError(
            fmt::format("Could not load game settings, using the defaults: {0}", failure.what()));
    }
    // Applied after the try block, so the override also works on the default addresses.
    if (const auto& contentUrl = Engine::EngineSettings::Current().ContentUrl)
        settings.UseContentBaseUrl(*contentUrl);
    return settings;
}

GameSettings GameSettings::FromJson(std::string_view text)
{
    const auto asset = nlohmann::json::parse(text);
    GameSettings settings;
    ReadMember(asset, "StartingCoins", settings.StartingCoins);
    // Rows keep the order of the asset, which decides between duplicates in GetHintPrice. A value
    // that is not an array makes get_ref throw.
    if (const auto rows = asset.find("HintPrices"); rows != asset.end())
        for (const auto& row : rows->get_ref<const nlohmann::json::array_t&>())
            settings.HintPrices.push_back(ReadHintSettings(row));
    ReadMember(asset, "CoinsPerWordReward", settings.CoinsPerWordReward);
    ReadMember(asset, "WatchVideoReward", settings.WatchVideoReward);
    ReadMember(asset, "DailyChallengeReward", settings.DailyChallengeReward);
    ReadMember(asset, "OnboardingRevealedLettersPerWordMin", settings.OnboardingRevealedLettersPerWordMin);
    ReadMember(asset, "OnboardingRevealedLettersPerWordMax", settings.OnboardingRevealedLettersPerWordMax);
    ReadMember(asset, "OnboardingLevelsNumber", settings.OnboardingLevelsNumber);
    ReadMember(asset, "RevealedLettersPerWordMin", settings.RevealedLettersPerWordMin);
    ReadMember(asset, "RevealedLettersPerWordMax", settings.RevealedLettersPerWordMax);
    ReadMember(asset, "IsTutorialEnabled", settings.IsTutorialEnabled);
    ReadMember(asset, "ShowcaseAllHintsAtLevel", settings.ShowcaseAllHintsAtLevel);
    ReadMember(asset, "PrivacyPolicyUrl", settings.PrivacyPolicyUrl);
    ReadMember(asset, "RemoteMasterFileUrl", settings.RemoteMasterFileUrl);
    ReadMember(asset, "RemoteLevelDataUrlFormat", settings.RemoteLevelDataUrlFormat);
    ReadMember(asset, "RemoteLevelPhotoUrlFormat", settings.RemoteLevelPhotoUrlFormat);
    ReadMember(asset, "DailyChallengeDataUrlFormat", settings.DailyChallengeDataUrlFormat);
    ReadMember(asset, "DailyChallengePhotoUrlFormat", settings.DailyChallengePhotoUrlFormat);
    ReadMember(asset, "MaxCommonLevelsToDownload", settings.MaxCommonLevelsToDownload);
    ReadMember(asset, "MaxDailyChallengeLevelsToDownload", settings.MaxDailyChallengeLevelsToDownload);
    ReadMember(asset, "MaxMasterFileBytes", settings.MaxMasterFileBytes);
    ReadMember(asset, "MaxLevelDataBytes", settings.MaxLevelDataBytes);
    ReadMember(asset, "MaxLevelPhotoBytes", settings.MaxLevelPhotoBytes);
    ReadMember(asset, "UserInactivitySeconds", settings.UserInactivitySeconds);
    ReadMember(asset, "LevelCompletedScreenDelay", settings.LevelCompletedScreenDelay);
    return settings;
}

// Only one trailing slash is removed, because the kept part of each address starts with its own.
void GameSettings::UseContentBaseUrl(std::string_view baseUrl)
{
    // "--content-url http://host:port/" means the same as without the slash.
    if (baseUrl.ends_with('/'))
        baseUrl.remove_suffix(1);
    // PrivacyPolicyUrl is left out, as it is not a content address. The {0} placeholders stand
    // after the marker in the default formats and so survive the replacement.
    for (std::string* url : {&RemoteMasterFileUrl, &RemoteLevelDataUrlFormat, &RemoteLevelPhotoUrlFormat,
                             &DailyChallengeDataUrlFormat, &DailyChallengePhotoUrlFormat})
        ReplaceBase(*url, baseUrl);
}

} // namespace VantorelLab
