// LevelCheck.h
// Checks level files and photos: the game's playability rule, then the authoring rules.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools
{

/**
 * One thing wrong with a level file or its photo; `Language` and `Word` are empty when the whole
 * level is meant. A level that fails the game's playability rule could never be finished by a
 * player (`Unplayable`); any other problem breaks one of the authoring rules laid on top of it. A
 * warning is worth a look but does not stop the level from being packed or published.
 */
struct LevelProblem
{
    std::filesystem::path File;
    std::string Language;
    std::string Word;
    std::string Text;
    bool Warning = false;
    bool Unplayable = false;

    /** One line naming the file, the language and the word. */
    std::string ToString() const;
};

/**
 * The author's side of the level format: first the playability rule the game applies to every
 * download (`PlayabilityRule`), then, for a level that passes it, the authoring rules of shipped
 * levels: decoys on every keyboard, the tutorial's keys in order, photos of exactly 1024 px on
 * their long side that the decoder reads, numbers that match the file names, and the same word
 * counts in every language. Every file is checked here before it is packed or published.
 */
class LevelCheck final
{
public:
    static constexpr int MaxPhotoSide = 1024;
    static constexpr int MinPhotoLongSide = 1024; // a smaller photo looks soft at a phone's width

    /**
     * The level files under each path: a file is taken as given; a folder gives the `.json` files
     * of every "Levels", "levels" or "daily" folder inside it, and of the "data" folders of a
     * published tree, so that settings and term tables beside them are left alone. Sorted, each
     * file once.
     */
    static std::vector<std::filesystem::path> FindLevelFiles(const std::vector<std::filesystem::path>& paths);

    /**
     * Every problem of one level file and, with `withPhotos`, of its photo. A file named by a
     * number is a common level and must carry that number, unless it is a daily one (in a "daily"
     * folder, or in the "dailychallenge/data" folder of a published tree). Without photos a maker
     * can check the words of levels whose photos are not chosen yet.
     */
    static std::vector<LevelProblem> CheckFile(const std::filesystem::path& levelFile,
                                               bool withPhotos = true);

    /** Whether a level file is in the daily pool: a "daily" folder, or a published tree's
     * "dailychallenge/data". */
    static bool IsDailyLevelFile(const std::filesystem::path& levelFile);

    /** The number a common level's file is named by; none for any other name (the daily pool's). */
    static std::optional<int> CommonLevelNumber(const std::filesystem::path& levelFile);

    /**
     * The photo of a level file: the file of the same name in the "Photos" or "photos" folder
     * beside it, or in the "img" folder beside a published tree's "data" folder; none when there is none.
     */
    static std::optional<std::filesystem::path> FindPhoto(const std::filesystem::path& levelFile);

private:
    /** The problems of a level file's contents alone. */
    static std::vector<LevelProblem> ContentsProblems(const std::filesystem::path& levelFile);
};

} // namespace Tools
