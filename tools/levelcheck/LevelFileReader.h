// LevelFileReader.h
// Reads a level file into its number and its words by language, with UTF-16 word text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tools
{

struct LevelFileItem
{
    std::u16string Word;
    std::u16string Letters;
};

/** A level file as read: whatever was read before a failure stays, as the game keeps it. */
struct LevelFileContents
{
    int32_t Number = 0;
    std::map<std::string, std::vector<LevelFileItem>> Languages;
    std::string Failure; // empty when the whole file was read
};

/** The one reader of level files for the tools, and the one letter comparison. */
class LevelFileReader final
{
public:
    static LevelFileContents Read(const std::filesystem::path& levelFile);
    /** A key matches a word character when both are equal after upper-casing each unit. */
    static bool LettersMatch(char16_t key, char16_t character);
    static bool IsSpecialChar(char16_t character);
};

} // namespace Tools
