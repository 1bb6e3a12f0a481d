// LevelTestContents.h
// Level contents for the level tests, written as the content tools would write them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace GameTests
{

/** One language of a level: its code and its words as (value, letters) pairs. */
struct TestLanguage
{
    std::string Code;
    std::vector<std::pair<std::string, std::string>> Words;
};

inline std::string LevelContents(int32_t number, const std::vector<TestLanguage>& languages)
{
    nlohmann::ordered_json contents{{"number", number}, {"languages", nlohmann::ordered_json::array()}};
    for (const TestLanguage& language : languages)
    {
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        for (const auto& [value, letters] : language.Words)
            words.push_back({{"value", value}, {"letters", letters}});
        contents["languages"].push_back({{"code", language.Code}, {"words", words}});
    }
    return contents.dump();
}

/** An English level whose keyboards hold each word's letters in word order, then the decoys "XQ". */
inline std::string EnglishLevel(int32_t number, const std::vector<std::string>& words)
{
    TestLanguage english{"en", {}};
    for (const std::string& word : words)
    {
        std::string letters;
        for (const char c : word)
            if (c != ' ' && c != '-')
                letters += c;
        english.Words.emplace_back(word, letters + "XQ");
    }
    return LevelContents(number, {english});
}

} // namespace GameTests
