// LevelFileReader.cpp
// Reads a level file into its number and its words by language, with UTF-16 word text.
#include "tools/levelcheck/LevelFileReader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Tools
{
namespace
{

std::u16string ToUtf16(const std::string& text)
{
    std::u16string result;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size())
            throw std::runtime_error("text that is not UTF-8");
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (code >= 0x10000)
        {
            result += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            result += static_cast<char16_t>(code);
        i += length;
    }
    return result;
}

} // namespace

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
        contents.Number = json.value("number", 0);
        for (const auto& language : json.value("languages", nlohmann::json::array()))
        {
            const auto code = language.at("code").get<std::string>();
            if (contents.Languages.count(code) > 0)
                throw std::runtime_error("the language code \"" + code + "\" is present twice");
            auto& items = contents.Languages[code];
            for (const auto& word : language.at("words"))
                items.push_back({ToUtf16(word.at("value").get<std::string>()),
                                 ToUtf16(word.at("letters").get<std::string>())});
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
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return upper(key) == upper(character);
}

bool LevelFileReader::IsSpecialChar(char16_t character)
{
    return character == u' ' || character == u'-';
}

std::string LevelFileReader::ToUtf8(const std::u16string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (code < 0x80)
            result += static_cast<char>(code);
        else if (code < 0x800)
            result += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        else if (code < 0x10000)
            result += {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (code & 0x3F))};
        else
            result +=
                {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    return result;
}

} // namespace Tools
