// LevelData.cpp
// Reading the level contents format.
#include "game/level/LevelData.h"

#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/SafeNumbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace VantorelLab
{

// Holds a level's contents as text or as a path and parses them when a getter first needs them.
// The factories only store their arguments; the getters for number, failure and items all pass
// through EnsureParsed, which reads the JSON and then lets a registered number override the one
// found. Exceptions from reading or parsing stop there and become the stored failure, so callers
// must ask ReadFailure to tell partial contents from whole ones.
std::unique_ptr<LevelData> LevelData::FromResources(std::string levelContents)
{
    std::unique_ptr<LevelData> levelData(new LevelData());
    levelData->_levelContents = std::move(levelContents);
    return levelData;
}

// DailyChallengeKey is not filled in here, and without a registered number the level keeps the
// number from its contents.
std::unique_ptr<LevelData> LevelData::FromDownloads(std::string levelContentsPath, std::string levelPhotoPath,
                                                    bool isDailyChallenge,
                                                    std::optional<int32_t> registeredNumber)
{
    std::unique_ptr<LevelData> levelData(new LevelData());
    levelData->_registeredNumber = registeredNumber;
    levelData->_levelContentsPath = std::move(levelContentsPath);
    levelData->LocalPhotoPath = std::move(levelPhotoPath);
    levelData->Downloaded = true;
    levelData->IsDailyChallenge = isDailyChallenge;
    return levelData;
}

std::unique_ptr<LevelData> LevelData::ForChecking(std::string levelContents)
{
    std::unique_ptr<LevelData> levelData = FromResources(std::move(levelContents));
    levelData->_logsReadFailure = false;
    return levelData;
}

int32_t LevelData::LevelNumber()
{
    EnsureParsed();
    return _levelNumber;
}

const std::optional<std::string>& LevelData::ReadFailure()
{
    EnsureParsed();
    return _readFailure;
}

LevelData::ItemsByLanguage& LevelData::LocalizedLevelDataItems()
{
    EnsureParsed();
    return _localizedLevelDataItems;
}

// Languages with an empty word list do not count, while words read before a failure do.
bool LevelData::HasWords()
{
    const ItemsByLanguage& items = LocalizedLevelDataItems();
    return std::any_of(items.begin(), items.end(),
                       [](const auto& language) { return !language.second.empty(); });
}

void LevelData::EnsureParsed()
{
    if (_isLoaded)
        return;
    ParseLevelContents();
    ApplyRegisteredNumber();
}

// Runs after parsing so that it has the last word: registered as 12 with contents saying 21, the
// level warns and plays as 12. After a failed read the number is still replaced, but without the
// warning, since the number read may be incomplete.
void LevelData::ApplyRegisteredNumber()
{
    if (!_registeredNumber)
        return;
    if (_levelNumber != *_registeredNumber && !_readFailure)
        CommonLogger::LogWarn(fmt::format("Level {0} says it is level {1}; it plays as level {0}: {2}",
                                          *_registeredNumber, _levelNumber, _levelContentsPath));
    _levelNumber = *_registeredNumber;
}

void LevelData::ParseLevelContents()
{
    // Set first: a parse that fails is never tried again.
    _isLoaded = true;
    try
    {
        // Empty text counts as no text, so a packed level with empty contents falls through to the
        // path check and ends as a read failure.
        if (!_levelContents.empty())
        {
            ReadContents(_levelContents);
            return;
        }
        if (_levelContentsPath.empty())
            throw std::invalid_argument(fmt::format(
                "Neither levelContents nor levelContentsPath were specified for level {0}", _levelNumber));
        const auto text = Engine::Files::ReadAllText(_levelContentsPath);
        if (!text)
            throw std::runtime_error(fmt::format("Could not read the file {0}", _levelContentsPath));
        ReadContents(*text);
    }
    catch (const std::exception& failure)
    {
        _readFailure = fmt::format("Could not parse level contents: {0}", failure.what());
        if (_logsReadFailure)
            CommonLogger::LogError(*_readFailure);
    }
}

void LevelData::ReadContents(const std::string& text)
{
    const auto contents = nlohmann::json::parse(text);
    // A missing number is no failure and leaves 0; one of the wrong type throws and ends the read
    // before any language.
    if (const auto number = contents.find("number"); number != contents.end())
        _levelNumber = SafeNumbers::ReadInteger<int32_t>(*number);
    const auto languages = contents.find("languages");
    if (languages == contents.end())
        return;
    for (const auto& language : languages->get_ref<const nlohmann::json::array_t&>())
    {
        const auto code = language.at("code").get<std::string>();
        // The entry is added before its words are read, so a failure midway keeps the earlier
        // words. A repeated code throws, keeping the first list and skipping all later languages.
        const auto [entry, added] = _localizedLevelDataItems.try_emplace(code);
        if (!added)
            throw std::invalid_argument(fmt::format("The language code {0} appears twice", code));
        // An item is built whole before it is added, so a word lacking its letters never leaves
        // half an item behind.
        for (const auto& word : language.at("words").get_ref<const nlohmann::json::array_t&>())
            entry->second.push_back({Engine::Culture::ToUtf16(word.at("value").get<std::string>()),
                                     Engine::Culture::ToUtf16(word.at("letters").get<std::string>())});
    }
}

} // namespace VantorelLab
