// LevelFileReader.cpp
// Reads a level file into its number and its words by language, with UTF-16 word text.
#include "tools/levelcheck/LevelFileReader.h"

#include "engine/platform/Culture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Tools
{

// Parses the JSON of one level into a number and word lists keyed by language code, and turns
// failures into text instead of letting them out. An exception from opening, parsing or converting
// ends the reading and leaves its message in `Failure`, beside what was stored before it. The two
// character helpers share no state with the reading.
LevelFileContents LevelFileReader::Read(const std::filesystem::path& levelFile)
{
    LevelFileContents contents;
    try
    {
        std::ifstream stream(levelFile, std::ios::binary);
        if (!stream)
            throw std::runtime_error("the file cannot be read");
        const auto json =
            nlohmann::json::parse(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // A missing number reads as 0 and missing languages as an empty list, neither being a
        // failure.
        contents.Number = json.value("number", 0);
        for (const auto& language : json.value("languages", nlohmann::json::array()))
        {
            const auto code = language.at("code").get<std::string>();
            // Must come before the `[code]` below, which creates the entry.
            if (contents.Languages.count(code) > 0)
                throw std::runtime_error("the language code \"" + code + "\" is present twice");
            auto& items = contents.Languages[code];
            for (const auto& word : language.at("words"))
                items.push_back({Engine::Culture::ToUtf16(word.at("value").get<std::string>()),
                                 Engine::Culture::ToUtf16(word.at("letters").get<std::string>())});
        }
    }
    catch (const std::exception& failure)
    {
        contents.Failure = failure.what();
    }
    return contents;
}

bool LevelFileReader::LettersMatch(char16_t key, char16_t character)
{
    return Engine::Culture::ToUpper(key) == Engine::Culture::ToUpper(character);
}

bool LevelFileReader::IsSpecialChar(char16_t character)
{
    return character == u' ' || character == u'-';
}

} // namespace Tools
