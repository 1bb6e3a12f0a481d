// PlayabilityRule.cpp
// Judging a level's contents and photo by what a player needs to play it to its end.
#include "game/level/PlayabilityRule.h"

#include "engine/platform/Culture.h"
#include "engine/platform/Images.h"
#include "game/level/LevelData.h"
#include "game/media/LocalizationController.h"
#include "game/rules/GameSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace VantorelLab
{

namespace
{

using Engine::Culture;

// A fault names its word; a word far past the board's length is named by its start alone.
constexpr size_t NamedWordCharacters = 32;

std::string WordName(const std::u16string& word)
{
    if (word.size() <= NamedWordCharacters)
        return Culture::ToUtf8(word);
    return Culture::ToUtf8(std::u16string_view(word).substr(0, NamedWordCharacters)) + "…";
}

std::string Describe(char16_t unit)
{
    const std::string code = fmt::format("U+{:04X}", static_cast<unsigned>(unit));
    switch (Culture::KindOf(unit))
    {
    case Culture::CharacterKind::Control:
        return code + ", a control character";
    case Culture::CharacterKind::Format:
        return code + ", a format character that draws nothing";
    case Culture::CharacterKind::CombiningMark:
        return code + ", a combining mark, which stands alone on its square or key";
    case Culture::CharacterKind::PrivateUse:
        return code + ", a private-use character";
    case Culture::CharacterKind::Surrogate:
        return code + ", half of a character beyond the Basic Multilingual Plane";
    default:
        return code + ", not a letter";
    }
}

bool IsLetter(char16_t unit)
{
    return Culture::KindOf(unit) == Culture::CharacterKind::Letter;
}

// The word's letters that no key carries, each as often as it is missing; keys match ignoring case.
// A keyboard has a dozen keys or so: a string of them beats a table.
std::u16string MissingLetters(const std::u16string& word, const std::u16string& letters)
{
    std::u16string keys;
    keys.reserve(letters.size());
    for (const char16_t key : letters)
        keys += Culture::ToUpper(key);
    std::u16string missing;
    for (const char16_t character : word)
    {
        if (GameSettings::IsSpecialChar(character))
            continue;
        const size_t key = keys.find(Culture::ToUpper(character));
        if (key == std::u16string::npos)
            missing += character;
        else
            keys.erase(key, 1);
    }
    return missing;
}

std::optional<std::string> ValueFault(const std::u16string& word)
{
    if (word.empty())
        return "the word is empty";
    if (word.size() > PlayabilityRule::MaxWordCharacters)
        return fmt::format("{} characters, more than the board's {}", word.size(),
                           PlayabilityRule::MaxWordCharacters);
    const auto stranger = std::find_if(word.begin(), word.end(), [](char16_t unit) {
        return !IsLetter(unit) && !GameSettings::IsSpecialChar(unit);
    });
    if (stranger != word.end())
        return fmt::format("the word holds {}: a word is letters, spaces and hyphens", Describe(*stranger));
    if (std::all_of(word.begin(), word.end(), GameSettings::IsSpecialChar))
        return "the word has only spaces and hyphens, nothing to type";
    return std::nullopt;
}

std::optional<std::string> KeysFault(const std::u16string& word, const std::u16string& letters)
{
    if (letters.size() > PlayabilityRule::MaxWordKeys)
        return fmt::format("{} keys, more than the keyboard's {}", letters.size(),
                           PlayabilityRule::MaxWordKeys);
    // Converted only for a fault: nearly every word has none.
    const auto shown = [&letters] { return Culture::ToUtf8(letters); };
    if (std::any_of(letters.begin(), letters.end(), GameSettings::IsSpecialChar))
        return fmt::format("letters \"{}\" hold a space or a hyphen, which is never typed", shown());
    const auto stranger = std::find_if_not(letters.begin(), letters.end(), IsLetter);
    if (stranger != letters.end())
        return fmt::format("letters \"{}\" hold {}: keys are letters only", shown(), Describe(*stranger));
    if (const auto missing = MissingLetters(word, letters); !missing.empty())
        return fmt::format("letters \"{}\" lack \"{}\": the word can never be completed", shown(),
                           Culture::ToUtf8(missing));
    return std::nullopt;
}

std::vector<PlayabilityFault> LanguageFaults(const std::string& code, const std::vector<LevelDataItem>& items)
{
    if (items.empty())
        return {{code, "", "no words"}};
    if (items.size() > PlayabilityRule::MaxWords)
        return {{code, "",
                 fmt::format("{} words, more than the board's {} rows", items.size(),
                             PlayabilityRule::MaxWords)}};
    std::vector<PlayabilityFault> faults;
    for (const LevelDataItem& item : items)
    {
        std::optional<std::string> fault = ValueFault(item.Word);
        if (!fault)
            fault = KeysFault(item.Word, item.Letters);
        if (fault)
            faults.push_back({code, WordName(item.Word), std::move(*fault)});
    }
    return faults;
}
} // namespace

std::string PlayabilityFault::ToString() const
{
    if (Language.empty())
        return Reason;
    if (Word.empty())
        return fmt::format("[{}] {}", Language, Reason);
    return fmt::format("[{}] \"{}\": {}", Language, Word, Reason);
}

std::vector<PlayabilityFault> PlayabilityRule::ContentsFaults(LevelData& levelData)
{
    // After a failed read the number and the words are only what came before the failure.
    if (const auto& failure = levelData.ReadFailure())
        return {{"", "", *failure}};
    std::vector<PlayabilityFault> faults;
    if (levelData.LevelNumber() < 1)
        faults.push_back({"", "", "the level number is missing or below 1"});
    const LevelData::ItemsByLanguage& languages = levelData.LocalizedLevelDataItems();
    const std::string fallback(LocalizationController::DefaultLanguageCode);
    if (languages.find(fallback) == languages.end())
        faults.push_back(
            {"", "", fmt::format("no words in \"{}\", the language every player falls back to", fallback)});
    for (const auto& [code, items] : languages)
        for (PlayabilityFault& fault : LanguageFaults(code, items))
            faults.push_back(std::move(fault));
    return faults;
}

std::vector<PlayabilityFault> PlayabilityRule::PhotoFaults(std::span<const uint8_t> photo)
{
    // The header is read first: the level screen decodes the photo, and a header claiming a huge
    // size would freeze it there.
    if (const auto claimed = Engine::Images::HeaderSize(photo);
        claimed && !Engine::Images::HasSaneSize(photo))
        return {{"", "",
                 fmt::format("the photo claims {}x{} px, beyond the {} px a side any picture may have",
                             claimed->x, claimed->y, Engine::Images::MaxSide)}};
    // Walked rather than decoded: a decode costs the game several milliseconds of a frame, and the
    // decoder accepts a photo cut short, filling in the rows it lacks.
    if (!Engine::Images::IsWhole(photo))
        return {{"", "", "the photo is not a whole JPEG or PNG picture"}};
    return {};
}

} // namespace VantorelLab
