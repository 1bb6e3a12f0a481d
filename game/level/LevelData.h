// LevelData.h
// A level's authored description: its number and its words per language, read lazily from JSON.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantorelLab
{

/** One word of a level in one language, with the letters of its keyboard in keyboard order. */
struct LevelDataItem
{
    std::u16string Word;
    std::u16string Letters;
};

/**
 * The level contents of a packed or downloaded level. The JSON is read and parsed at most once,
 * on the first read of `LevelNumber` or `LocalizedLevelDataItems`; a parse that fails keeps
 * whatever it read before the failure.
 */
class LevelData final
{
public:
    using ItemsByLanguage = std::map<std::string, std::vector<LevelDataItem>>;

    /** A packed level over its contents text; nothing is parsed yet. */
    static std::unique_ptr<LevelData> FromResources(std::string levelContents);
    /**
     * A downloaded level over its two files; neither is touched yet. A common level is given the
     * number it was registered under, which wins over the number its contents give (a file copied
     * to the wrong name on the server would otherwise play, and save, as another level).
     */
    static std::unique_ptr<LevelData> FromDownloads(std::string levelContentsPath, std::string levelPhotoPath,
                                                    bool isDailyChallenge,
                                                    std::optional<int32_t> registeredNumber = std::nullopt);
    /** Contents to be checked rather than played: a failed read is kept, not logged. */
    static std::unique_ptr<LevelData> ForChecking(std::string levelContents);

    /** The registered number, else the number from the contents; 0 when it could not be read. */
    int32_t LevelNumber();
    /** Why the contents could not be read whole; none when they were. */
    const std::optional<std::string>& ReadFailure();
    /** The items by language code; the runtime level sorts the list it plays in place. */
    ItemsByLanguage& LocalizedLevelDataItems();
    /** Whether the contents hold a word in any language: a level without one can never be played. */
    bool HasWords();

    bool Downloaded = false;
    bool IsDailyChallenge = false;
    /** The downloaded photo; none for packed levels. */
    std::optional<std::string> LocalPhotoPath;
    /** The day of a daily challenge level ("MMdd"); none otherwise. */
    std::optional<std::string> DailyChallengeKey;

private:
    LevelData() = default;

    void EnsureParsed();
    void ParseLevelContents();
    void ReadContents(const std::string& text);
    void ApplyRegisteredNumber();

    int32_t _levelNumber = 0;
    std::optional<int32_t> _registeredNumber;
    std::optional<std::string> _readFailure;
    bool _logsReadFailure = true;
    ItemsByLanguage _localizedLevelDataItems;
    std::string _levelContents;
    std::string _levelContentsPath;
    bool _isLoaded = false;
};

} // namespace VantorelLab
