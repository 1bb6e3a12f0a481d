// LevelCheck.h
// Checks level files and their photos for what the game expects of them but never tests itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools
{

/**
 * One thing wrong with a level file; `Language` and `Word` are empty when the whole level is meant.
 * A warning is worth a look but does not stop the level from being packed or published.
 */
struct LevelProblem
{
    std::filesystem::path File;
    std::string Language;
    std::string Word;
    std::string Text;
    bool Warning = false;

    /** One line naming the file, the language and the word. */
    std::string ToString() const;
};

/**
 * The author's side of the level format. The game reads any level it is given and fails only when
 * a player meets the fault (a word that can never be completed, a keyboard that does not fit), so
 * every file is checked here before it is packed or published.
 */
class LevelCheck final
{
public:
    static constexpr int MaxKeys = 14;       // the keyboard's two rows of seven
    static constexpr int MaxWordLength = 12; // the board's squares in one row
    static constexpr int MaxPhotoSide = 1024;
    static constexpr int MinPhotoLongSide = 1024; // a smaller photo looks soft at a phone's width

    /**
     * The level files under each path: a file is taken as given; a folder gives the `.json` files
     * of every "Levels", "levels" or "daily" folder inside it, so that settings and term tables
     * beside them are left alone. Sorted, each file once.
     */
    static std::vector<std::filesystem::path> FindLevelFiles(const std::vector<std::filesystem::path>& paths);

    /**
     * Every problem of one level file and, with `withPhotos`, of its photo. A file named by a
     * number is a common level and must carry that number; the photo is the file of the same name
     * in the "Photos" or "photos" folder beside it. Without photos a maker can check the words of
     * levels whose photos are not chosen yet.
     */
    static std::vector<LevelProblem> CheckFile(const std::filesystem::path& levelFile,
                                               bool withPhotos = true);

    /** The number a common level's file is named by; none for any other name (the daily pool's). */
    static std::optional<int> CommonLevelNumber(const std::filesystem::path& levelFile);

    /** The photo of a level file, or none when there is none. */
    static std::optional<std::filesystem::path> FindPhoto(const std::filesystem::path& levelFile);
};

} // namespace Tools
