// GameSettings.h
// The game's tuning record, read once at start-up from the settings asset.
#pragma once

#include "game/rules/HintType.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VantorelLab
{

/** The price of one hint type: one row of `GameSettings::HintPrices`. */
struct HintSettings
{
    VantorelLab::HintType HintType = VantorelLab::HintType::RemoveLetter;
    int32_t Price = 0;
};

/** Raised when the settings hold no price for a hint type: a configuration error. */
class HintPriceNotFound final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/**
 * Coin amounts, hint prices, revealed letters, tutorial switches, the content addresses, download
 * limits and two timings. Nothing writes it at run time. The member initialisers are the values of
 * a new settings asset; members the asset leaves out keep them.
 */
class GameSettings final
{
public:
    /** Where the settings asset lives in the packed resources. */
    static constexpr std::string_view SettingsFilePath = "Settings/GameSettings";
    static constexpr std::string_view OnlineDocumentationUrl =
        "https://example.com/wordframe/docs/game-settings";
    /** Characters of a word that are never typed: space and hyphen-minus. */
    static constexpr std::array<char16_t, 2> SpecialChars = {u' ', u'-'};

    int32_t StartingCoins = 1000;
    std::vector<HintSettings> HintPrices;
    int32_t CoinsPerWordReward = 1;
    int32_t WatchVideoReward = 50;
    int32_t DailyChallengeReward = 200;
    int32_t OnboardingRevealedLettersPerWordMin = 1;
    int32_t OnboardingRevealedLettersPerWordMax = 2;
    int32_t OnboardingLevelsNumber = 50;
    int32_t RevealedLettersPerWordMin = 0;
    int32_t RevealedLettersPerWordMax = 1;
    bool IsTutorialEnabled = false;
    int32_t ShowcaseAllHintsAtLevel = 2;
    std::string PrivacyPolicyUrl = "https://example.com/wordframe/privacy";
    std::string RemoteMasterFileUrl = "http://127.0.0.1:8765/tarnisk/levels/max_level";
    std::string RemoteLevelDataUrlFormat = "http://127.0.0.1:8765/tarnisk/levels/data/{0}.json";
    std::string RemoteLevelPhotoUrlFormat = "http://127.0.0.1:8765/tarnisk/levels/img/{0}.jpg";
    std::string DailyChallengeDataUrlFormat = "http://127.0.0.1:8765/tarnisk/dailychallenge/data/{0}.json";
    std::string DailyChallengePhotoUrlFormat = "http://127.0.0.1:8765/tarnisk/dailychallenge/img/{0}.jpg";
    int32_t MaxCommonLevelsToDownload = 100;
    uint32_t MaxDailyChallengeLevelsToDownload = 7;
    /** The longest bodies a download accepts, by kind: a longer one is cut off and fails. */
    int32_t MaxMasterFileBytes = 64 * 1024;
    int32_t MaxLevelDataBytes = 1024 * 1024;
    int32_t MaxLevelPhotoBytes = 8 * 1024 * 1024;
    float UserInactivitySeconds = 10.0f;
    float LevelCompletedScreenDelay = 1.0f;

    /**
     * \returns the price of the first row for `hintType`.
     * \throws HintPriceNotFound (logged as an error first) when no row has that type.
     */
    int32_t GetHintPrice(HintType hintType) const;

    /** \returns whether `character` is one of `SpecialChars`. */
    static bool IsSpecialChar(char16_t character);

    /**
     * Reads the settings asset and applies the desktop option `--content-url`. A missing or
     * malformed asset is logged and the member initialisers apply.
     */
    static GameSettings Load();
    /** Parses the settings asset's JSON text. \throws std::exception when it is malformed. */
    static GameSettings FromJson(std::string_view text);
    /** Points the five content addresses at `baseUrl`: it replaces everything before "/tarnisk/". */
    void UseContentBaseUrl(std::string_view baseUrl);
};

} // namespace VantorelLab
