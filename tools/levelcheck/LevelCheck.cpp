// LevelCheck.cpp
// Checks level files and photos: the game's playability rule, then the authoring rules.
#include "tools/levelcheck/LevelCheck.h"

#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"
#include "game/level/LevelData.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/level/PlayabilityRule.h"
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

// The language whose word count the others are measured against.
constexpr std::string_view DefaultLanguageCode = "en";

// Keeps the order and any repeats, so the result's length is the number of letters a player needs
// for the word.
std::u16string NonSpecialChars(const std::u16string& word)
{
    std::u16string result;
    std::copy_if(word.begin(), word.end(), std::back_inserter(result),
                 [](char16_t c) { return !VantorelLab::GameSettings::IsSpecialChar(c); });
    return result;
}

// A prefix test: for "CAT" the letters "CATXY" pass, and "CTAXY" fail at the second letter.
bool BeginsWithItsOwnLetters(const std::u16string& word, const std::u16string& letters)
{
    const std::u16string own = NonSpecialChars(word);
    // Keeps the indexing below within the letters when there are fewer of them than the word
    // needs.
    if (letters.size() < own.size())
        return false;
    for (size_t i = 0; i < own.size(); ++i)
        if (!VantorelLab::OrdinalIgnoreCase::Equals(letters[i], own[i]))
            return false;
    return true;
}

// The authoring rules of one playable word, one text per problem.
std::vector<std::string> WordAuthoringProblems(const VantorelLab::LevelDataItem& item, bool isTutorial)
{
    const auto& word = item.Word;
    const auto& letters = item.Letters;
    std::vector<std::string> problems;
    // Compares counts only: a word of three letters needs at least four offered, so exactly three
    // is already a problem.
    if (letters.size() <= NonSpecialChars(word).size())
        problems.push_back(fmt::format("letters \"{}\" hold no decoy", Engine::Culture::ToUtf8(letters)));
    if (isTutorial && !BeginsWithItsOwnLetters(word, letters))
        problems.push_back(fmt::format("letters \"{}\" do not begin with the word's own letters in order, "
                                       "as the tutorial level needs",
                                       Engine::Culture::ToUtf8(letters)));
    return problems;
}

// Steps up from the folder holding the file: for levels/data/12.json, 0 gives "data" and 1 gives
// "levels". Climbing past the top gives an empty name, which matches no folder the callers test
// for.
std::string FolderOf(const std::filesystem::path& file, int up)
{
    std::filesystem::path folder = file.parent_path();
    for (; up > 0; --up)
        folder = folder.parent_path();
    return folder.filename().string();
}

// Packed levels, the source levels, and a published tree's "levels/data".
bool IsInCommonLevelFolder(const std::filesystem::path& levelFile)
{
    const std::string folder = FolderOf(levelFile, 0);
    // The name "data" alone is not enough, because a published daily pool keeps its files in
    // dailychallenge/data.
    return folder == "Levels" || folder == "levels" ||
           (folder == "data" && FolderOf(levelFile, 1) == "levels");
}

// Turns a fault of the game's own rule into a problem with the unplayable flag set, which makes
// ContentsProblems skip the authoring rules.
LevelProblem Unplayable(const std::filesystem::path& file, VantorelLab::PlayabilityFault fault)
{
    return {file, std::move(fault.Language), std::move(fault.Word), std::move(fault.Reason), false, true};
}

// Goes from the gravest to the mildest and stops at the first stage that finds something: no
// photo, faults under the game's rule, a picture that does not decode, then its size. Only the
// first two mark the level unplayable.
std::vector<LevelProblem> PhotoProblems(const std::filesystem::path& levelFile)
{
    const auto photo = LevelCheck::FindPhoto(levelFile);
    if (!photo)
        return {{levelFile, "", "",
                 fmt::format("no photo {}.jpg in the Photos, photos or img folder beside it",
                             levelFile.stem().string()),
                 false, true}};
    // A photo that cannot be read goes on as empty bytes, so the checks below judge it like any
    // other content.
    const auto bytes = Engine::Files::ReadAllBytes(photo->string()).value_or(std::vector<uint8_t>{});
    std::vector<LevelProblem> problems;
    for (auto& fault : VantorelLab::PlayabilityRule::PhotoFaults(bytes))
        problems.push_back(Unplayable(*photo, std::move(fault)));
    if (!problems.empty())
        return problems;
    const auto problem = [&photo](std::string text) {
        return std::vector<LevelProblem>{{*photo, "", "", text}};
    };
    const auto texture = Engine::Images::Decode(bytes);
    if (!texture)
        return problem("the photo is not a JPEG or PNG picture the decoder reads");
    const int longSide = std::max(texture->Width(), texture->Height());
    // Both bounds are inclusive and look at the longer side alone: a photo of 800x1200 is judged
    // by 1200.
    if (longSide > LevelCheck::MaxPhotoSide)
        return problem(fmt::format("the photo is {}x{} px, more than {} px on its long side",
                                   texture->Width(), texture->Height(), LevelCheck::MaxPhotoSide));
    if (longSide < LevelCheck::MinPhotoLongSide)
        return problem(fmt::format("the photo is {}x{} px, less than {} px on its long side",
                                   texture->Width(), texture->Height(), LevelCheck::MinPhotoLongSide));
    return {};
}

// Every language should name the same things, so a language with more or fewer words than the
// default one has most likely lost or gained one.
std::vector<LevelProblem> WordCountWarnings(const std::filesystem::path& levelFile,
                                            const VantorelLab::LevelData::ItemsByLanguage& languages)
{
    const auto english = languages.find(std::string(DefaultLanguageCode));
    // Without the default language there is nothing to compare with, so no warning is given.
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
    // Nine digits fit an int (999999999), while ten may not and would make std::stoi throw. The
    // emptiness test is needed because all_of accepts an empty name, and it must come before
    // front().
    if (stem.empty() || stem.size() > 9 || !digits || stem.front() == '0')
        return std::nullopt;
    return std::stoi(stem);
}

// Knows two layouts: a folder named daily, and a published tree's dailychallenge/data.
// ContentsProblems relies on it to keep a daily level with a numeric name from being taken for a
// common one.
bool LevelCheck::IsDailyLevelFile(const std::filesystem::path& levelFile)
{
    return FolderOf(levelFile, 0) == "daily" ||
           (FolderOf(levelFile, 0) == "data" && FolderOf(levelFile, 1) == "dailychallenge");
}

std::string LevelProblem::ToString() const
{
    // A warning takes precedence if both flags are set.
    const std::string text = Warning ? "warning: " + Text : Unplayable ? "not playable: " + Text : Text;
    // The place gets more exact with what is known: file, then language, then word. A word without
    // a language is not printed.
    if (Language.empty())
        return fmt::format("{}: {}", File.string(), text);
    if (Word.empty())
        return fmt::format("{}: [{}] {}", File.string(), Language, text);
    return fmt::format("{}: [{}] \"{}\": {}", File.string(), Language, Word, text);
}

std::vector<std::filesystem::path> LevelCheck::FindLevelFiles(const std::vector<std::filesystem::path>& paths)
{
    static const std::set<std::string> levelFolders = {"Levels", "levels", "daily", "data"};
    // A set sorts the result and drops a file reached twice, for instance through its folder and
    // by its own name. Paths are compared as written, so two spellings of one file both stay.
    std::set<std::filesystem::path> files;
    for (const auto& path : paths)
    {
        std::error_code error;
        // A path that is not a folder is taken as it is, without the tests on extension and folder
        // name that apply to files found by the search.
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

// The first match wins: Photos before photos before img, and within each folder .jpg before .png.
std::optional<std::filesystem::path> LevelCheck::FindPhoto(const std::filesystem::path& levelFile)
{
    const auto folder = levelFile.parent_path();
    std::vector<std::filesystem::path> photoFolders = {folder / "Photos", folder / "photos"};
    // For levels/data/12.json this adds levels/img, next to the data folder rather than inside it.
    if (folder.filename() == "data")
        photoFolders.push_back(folder.parent_path() / "img"); // a published tree's
    for (const auto& photos : photoFolders)
        for (const char* extension : {".jpg", ".png"})
        {
            const auto photo = photos / (levelFile.stem().string() + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(photo, error))
                return photo;
        }
    return std::nullopt;
}

// The photo is checked even when the contents already failed, so one run reports the problems of
// both.
std::vector<LevelProblem> LevelCheck::CheckFile(const std::filesystem::path& levelFile, bool withPhotos)
{
    std::vector<LevelProblem> problems = ContentsProblems(levelFile);
    if (!withPhotos)
        return problems;
    for (auto& problem : PhotoProblems(levelFile))
        problems.push_back(std::move(problem));
    return problems;
}

// Runs in stages: the file's name, reading it, the game's playability rule, then the authoring
// rules and the warnings. An unreadable or unplayable file ends the check early, with the problems
// found so far.
std::vector<LevelProblem> LevelCheck::ContentsProblems(const std::filesystem::path& levelFile)
{
    std::vector<LevelProblem> problems;
    const auto addLevelProblem = [&](std::string text) {
        problems.push_back({levelFile, "", "", std::move(text)});
    };
    // A daily level gets no number even if its name is made of digits, which also turns off the
    // number and tutorial checks below.
    const auto commonNumber = IsDailyLevelFile(levelFile) ? std::nullopt : CommonLevelNumber(levelFile);
    // The game numbers the packed and the downloaded levels by their file names alone.
    if (!commonNumber && IsInCommonLevelFolder(levelFile))
        addLevelProblem("a level's file must be named by its number, as 12.json");
    const auto text = Engine::Files::ReadAllText(levelFile.string());
    if (!text)
    {
        problems.push_back({levelFile, "", "", "the file cannot be read", false, true});
        return problems;
    }
    const auto contents = VantorelLab::LevelData::ForChecking(*text);
    for (auto& fault : VantorelLab::PlayabilityRule::ContentsFaults(*contents))
        problems.push_back(Unplayable(levelFile, std::move(fault)));
    // The authoring rules are laid on a playable level only: they assume its bounds.
    if (std::any_of(problems.begin(), problems.end(), [](const LevelProblem& p) { return p.Unplayable; }))
        return problems;
    // A file named 12.json whose contents say 13 is reported here; without a number in the name
    // there is nothing to compare.
    if (commonNumber && contents->LevelNumber() != *commonNumber)
        addLevelProblem(fmt::format("number {} does not match the file name", contents->LevelNumber()));
    // An empty optional does not equal 1, so only a common level named 1.json is held to the
    // tutorial's rule.
    const bool isTutorial = commonNumber == 1;
    for (const auto& [code, items] : contents->LocalizedLevelDataItems())
        for (const auto& item : items)
            for (auto& problem : WordAuthoringProblems(item, isTutorial))
                problems.push_back({levelFile, code, Engine::Culture::ToUtf8(item.Word), std::move(problem)});
    for (auto& warning : WordCountWarnings(levelFile, contents->LocalizedLevelDataItems()))
        problems.push_back(std::move(warning));
    return problems;
}

} // namespace Tools
