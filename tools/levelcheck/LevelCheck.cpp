// LevelCheck.cpp
// Checks level files and their photos for what the game expects of them but never tests itself.
#include "tools/levelcheck/LevelCheck.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"
#include "game/level/LevelData.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameSettings.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace Tools
{
namespace
{

constexpr std::string_view DefaultLanguageCode = "en";

std::u16string NonSpecialChars(const std::u16string& word)
{
    std::u16string result;
    std::copy_if(word.begin(), word.end(), std::back_inserter(result),
                 [](char16_t c) { return !VantorelLab::GameSettings::IsSpecialChar(c); });
    return result;
}

// The word's characters that no unused key matches, each as often as it is missing.
std::u16string MissingLetters(const std::u16string& word, const std::u16string& letters)
{
    std::vector<bool> used(letters.size(), false);
    std::u16string missing;
    for (const char16_t character : NonSpecialChars(word))
    {
        size_t key = 0;
        while (key < letters.size() &&
               (used[key] || !VantorelLab::OrdinalIgnoreCase::Equals(letters[key], character)))
            ++key;
        if (key == letters.size())
            missing += character;
        else
            used[key] = true;
    }
    return missing;
}

bool BeginsWithItsOwnLetters(const std::u16string& word, const std::u16string& letters)
{
    const std::u16string own = NonSpecialChars(word);
    if (letters.size() < own.size())
        return false;
    for (size_t i = 0; i < own.size(); ++i)
        if (!VantorelLab::OrdinalIgnoreCase::Equals(letters[i], own[i]))
            return false;
    return true;
}

bool HasSpecialChar(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(), VantorelLab::GameSettings::IsSpecialChar);
}

// The game counts UTF-16 units, so each half of a character beyond the Basic Multilingual Plane
// (an emoji) would become a square and a key of its own, drawn as a replacement mark.
bool HasSurrogate(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; });
}

// A word that cannot be shown or typed at all; none when it can.
std::optional<std::string> UnplayableWord(const std::u16string& word, const std::u16string& letters)
{
    if (word.empty())
        return "the word is empty";
    if (NonSpecialChars(word).empty())
        return "the word has only spaces and hyphens, nothing to type";
    if (HasSurrogate(word) || HasSurrogate(letters))
        return fmt::format("letters \"{}\" or the word hold a character beyond the Basic Multilingual Plane, "
                           "which would show as two replacement marks",
                           Engine::Culture::ToUtf8(letters));
    if (HasSpecialChar(letters))
        return fmt::format("letters \"{}\" hold a space or a hyphen, which is never typed",
                           Engine::Culture::ToUtf8(letters));
    return std::nullopt;
}

// What is wrong with one word, one text per problem.
std::vector<std::string> WordProblems(const VantorelLab::LevelDataItem& item, bool isTutorial)
{
    const auto& word = item.Word;
    const auto& letters = item.Letters;
    if (auto unplayable = UnplayableWord(word, letters))
        return {std::move(*unplayable)};
    std::vector<std::string> problems;
    if (static_cast<int>(word.size()) > LevelCheck::MaxWordLength)
        problems.push_back(
            fmt::format("{} characters, more than the board's {}", word.size(), LevelCheck::MaxWordLength));
    if (const auto missing = MissingLetters(word, letters); !missing.empty())
        problems.push_back(fmt::format("letters \"{}\" lack \"{}\": the word can never be completed",
                                       Engine::Culture::ToUtf8(letters), Engine::Culture::ToUtf8(missing)));
    if (letters.size() <= NonSpecialChars(word).size())
        problems.push_back(fmt::format("letters \"{}\" hold no decoy", Engine::Culture::ToUtf8(letters)));
    if (static_cast<int>(letters.size()) > LevelCheck::MaxKeys)
        problems.push_back(
            fmt::format("{} keys, more than the keyboard's {}", letters.size(), LevelCheck::MaxKeys));
    if (isTutorial && !BeginsWithItsOwnLetters(word, letters))
        problems.push_back(fmt::format("letters \"{}\" do not begin with the word's own letters in order, "
                                       "as the tutorial level needs",
                                       Engine::Culture::ToUtf8(letters)));
    return problems;
}

// A level file as the game reads it: whatever came before a failure stays, as in the game.
struct ParsedLevel
{
    int32_t Number = 0;
    VantorelLab::LevelData::ItemsByLanguage Languages;
    std::string Failure; // the game's own log line; empty when the whole file was read
};

// The game's parser logs its failure and carries on, so the logged line is how the checker hears of it.
ParsedLevel Parse(const std::filesystem::path& levelFile)
{
    const Engine::LogCapture capture;
    auto levelData = VantorelLab::LevelData::FromDownloads(levelFile.string(), "", false);
    ParsedLevel parsed{levelData->LevelNumber(), std::move(levelData->LocalizedLevelDataItems()), ""};
    for (const auto& entry : capture.Entries())
        if (entry.Level == Engine::LogLevel::Error && parsed.Failure.empty())
            parsed.Failure = entry.Message;
    return parsed;
}

std::vector<std::string> PhotoProblems(const std::filesystem::path& levelFile)
{
    const auto photo = LevelCheck::FindPhoto(levelFile);
    if (!photo)
        return {fmt::format("no photo {}.jpg in the Photos or photos folder beside it",
                            levelFile.stem().string())};
    const auto bytes = Engine::Files::ReadAllBytes(photo->string());
    // Refused before decoding, which would take gigabytes for a header claiming a huge size.
    const auto claimed = bytes ? Engine::Images::HeaderSize(*bytes) : std::nullopt;
    if (claimed && !Engine::Images::HasSaneSize(*bytes))
        return {fmt::format("photo {} claims {}x{} px, beyond the {} px a side any picture may have",
                            photo->string(), claimed->x, claimed->y, Engine::Images::MaxSide)};
    const auto texture = bytes ? Engine::Images::Decode(*bytes) : nullptr;
    if (!texture)
        return {fmt::format("photo {} is not a JPEG or PNG picture", photo->string())};
    const int longSide = std::max(texture->Width(), texture->Height());
    if (longSide > LevelCheck::MaxPhotoSide)
        return {fmt::format("photo {} is {}x{} px, more than {} px on its long side", photo->string(),
                            texture->Width(), texture->Height(), LevelCheck::MaxPhotoSide)};
    if (longSide < LevelCheck::MinPhotoLongSide)
        return {fmt::format("photo {} is {}x{} px, less than {} px on its long side", photo->string(),
                            texture->Width(), texture->Height(), LevelCheck::MinPhotoLongSide)};
    return {};
}

// Every language should name the same things, so a language with more or fewer words than the
// default one has most likely lost or gained one.
std::vector<LevelProblem> WordCountWarnings(const std::filesystem::path& levelFile,
                                            const VantorelLab::LevelData::ItemsByLanguage& languages)
{
    const auto english = languages.find(std::string(DefaultLanguageCode));
    if (english == languages.end())
        return {};
    std::vector<LevelProblem> warnings;
    for (const auto& [code, items] : languages)
        if (items.size() != english->second.size())
            warnings.push_back({levelFile, code, "",
                                fmt::format("word count {}, but {} in \"{}\"", items.size(),
                                            english->second.size(), DefaultLanguageCode),
                                true});
    return warnings;
}

} // namespace

// The daily pool names its files by subject, so a name made of digits is a common level's. The game
// reads a level's number from its name written plainly, as "12": "012" or "0" name no level.
std::optional<int> LevelCheck::CommonLevelNumber(const std::filesystem::path& levelFile)
{
    const std::string stem = levelFile.stem().string();
    const bool digits = std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (stem.empty() || stem.size() > 9 || !digits || stem.front() == '0')
        return std::nullopt;
    return std::stoi(stem);
}

std::string LevelProblem::ToString() const
{
    const std::string text = Warning ? "warning: " + Text : Text;
    if (Language.empty())
        return fmt::format("{}: {}", File.string(), text);
    if (Word.empty())
        return fmt::format("{}: [{}] {}", File.string(), Language, text);
    return fmt::format("{}: [{}] \"{}\": {}", File.string(), Language, Word, text);
}

std::vector<std::filesystem::path> LevelCheck::FindLevelFiles(const std::vector<std::filesystem::path>& paths)
{
    static const std::set<std::string> levelFolders = {"Levels", "levels", "daily"};
    std::set<std::filesystem::path> files;
    for (const auto& path : paths)
    {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error))
        {
            files.insert(path); // a missing file is reported by its check
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                levelFolders.count(entry.path().parent_path().filename().string()) > 0)
                files.insert(entry.path());
    }
    return {files.begin(), files.end()};
}

std::optional<std::filesystem::path> LevelCheck::FindPhoto(const std::filesystem::path& levelFile)
{
    const auto folder = levelFile.parent_path();
    for (const char* photos : {"Photos", "photos"})
        for (const char* extension : {".jpg", ".png"})
        {
            const auto photo = folder / photos / (levelFile.stem().string() + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(photo, error))
                return photo;
        }
    return std::nullopt;
}

std::vector<LevelProblem> LevelCheck::CheckFile(const std::filesystem::path& levelFile, bool withPhotos)
{
    std::vector<LevelProblem> problems;
    const auto addLevelProblem = [&](std::string text) {
        problems.push_back({levelFile, "", "", std::move(text)});
    };
    const ParsedLevel contents = Parse(levelFile);
    const auto commonNumber = CommonLevelNumber(levelFile);
    // The game numbers the packed and the downloaded levels by their file names alone.
    const std::string folder = levelFile.parent_path().filename().string();
    if (!commonNumber && (folder == "Levels" || folder == "levels"))
        addLevelProblem("a level's file must be named by its number, as 12.json");
    // After a failed read the number and the languages are only what came before the failure.
    if (!contents.Failure.empty())
        addLevelProblem(contents.Failure);
    else if (contents.Number <= 0)
        addLevelProblem("the level number is missing");
    else if (commonNumber && contents.Number != *commonNumber)
        addLevelProblem(fmt::format("number {} does not match the file name", contents.Number));
    const auto english = contents.Languages.find(std::string(DefaultLanguageCode));
    if (contents.Failure.empty() && (english == contents.Languages.end() || english->second.empty()))
        addLevelProblem(
            fmt::format("no words in \"{}\", the language every player falls back to", DefaultLanguageCode));
    const bool isTutorial = commonNumber == 1;
    for (const auto& [code, items] : contents.Languages)
        for (const auto& item : items)
            for (auto& text : WordProblems(item, isTutorial))
                problems.push_back({levelFile, code, Engine::Culture::ToUtf8(item.Word), std::move(text)});
    if (contents.Failure.empty())
        for (auto& warning : WordCountWarnings(levelFile, contents.Languages))
            problems.push_back(std::move(warning));
    if (!withPhotos)
        return problems;
    for (auto& text : PhotoProblems(levelFile))
        addLevelProblem(std::move(text));
    return problems;
}

} // namespace Tools
