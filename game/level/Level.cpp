// Level.cpp
// Building, restoring and selecting the words of a level, and its photo.
#include "game/level/Level.h"

#include "engine/platform/Culture.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "game/content/LevelRepository.h"
#include "game/content/SpriteUtils.h"
#include "game/level/LetterRevealer.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/media/LocalizationController.h"
#include "game/storage/GameSave.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <algorithm>

namespace VantorelLab
{

namespace
{

// Downloaded photos are drawn at the same scale as packed ones.
constexpr float DownloadedPhotoPixelsPerUnit = 100;

// Board order: shorter words first, equal lengths by the current culture's collation.
bool ComesBefore(const LevelDataItem& a, const LevelDataItem& b)
{
    if (a.Word.size() != b.Word.size())
        return a.Word.size() < b.Word.size();
    return Engine::Culture::Compare(a.Word, b.Word) < 0;
}

// Makes one free key for each UTF-16 unit. `Index` is the position in `letters`, which is how a
// saved letter finds its key again, so the keys must stay in this order.
std::vector<KeyboardLetter> BuildKeyboardLetters(const std::u16string& letters)
{
    std::vector<KeyboardLetter> keys;
    keys.reserve(letters.size());
    for (size_t k = 0; k < letters.size(); ++k)
        keys.push_back({std::u16string(1, letters[k]), -1, false, static_cast<int32_t>(k), false});
    return keys;
}

// The word of `progress` at `wordIndex` whose text is `wordValue` ignoring case; const when the
// progress is.
template <typename Progress>
auto* FindWord(Progress* progress, std::u16string_view wordValue, int32_t wordIndex)
{
    // `decltype` does not evaluate its operand, so this is fine for a null `progress`. It gives
    // `Word*` or `const Word*`, and every return must have that same type for `auto*` to be
    // deduced.
    decltype(&progress->Words.front()) found = nullptr;
    if (!progress)
        return found;
    // Index and text must both match, so a save made for other level contents does not land on
    // whichever word now has that index.
    for (auto& word : progress->Words)
        if (word.Index == wordIndex && OrdinalIgnoreCase::Equals(word.Value, wordValue))
            return &word;
    return found;
}

// Gives the first word marked as selected, or null when there is no progress or no selection.
template <typename Progress> auto* FindSelectedWord(Progress* progress)
{
    decltype(&progress->Words.front()) found = nullptr;
    if (!progress)
        return found;
    for (auto& word : progress->Words)
        if (word.IsSelected)
            return &word;
    return found;
}

// The items of the current language, else of the default language; none (with warnings) otherwise.
std::vector<LevelDataItem>* ActiveLanguageItems(LevelData& levelData)
{
    // A reference, since the returned pointer leads into the level data's own lists: `BuildWords`
    // sorts them in place.
    LevelData::ItemsByLanguage& itemsByLanguage = levelData.LocalizedLevelDataItems();
    const std::string code = LocalizationController::ActiveLanguageCode();
    if (const auto found = itemsByLanguage.find(code); found != itemsByLanguage.end())
        return &found->second;
    const std::string defaultCode(LocalizationController::DefaultLanguageCode);
    CommonLogger::LogWarn("No level datas found for language: '" + code +
                          "'. Trying to use default language instead: '" + defaultCode + "'");
    // The default language has just been looked up under this same code, so a second search could
    // not succeed.
    if (code == defaultCode)
        return nullptr;
    CommonLogger::LogWarn("Trying to use default language instead: '" + defaultCode + "'");
    if (const auto found = itemsByLanguage.find(defaultCode); found != itemsByLanguage.end())
        return &found->second;
    CommonLogger::LogWarn("No level datas found for default language: '" + defaultCode + "'");
    return nullptr;
}

} // namespace

Level::Level(std::unique_ptr<LevelData> levelData) : _levelData(std::move(levelData)) {}

Level::~Level() = default;

int32_t Level::Number() const
{
    return _levelData->LevelNumber();
}

bool Level::IsDailyChallenge() const
{
    return _levelData->IsDailyChallenge;
}

std::optional<std::string> Level::DailyChallengeKey() const
{
    return _levelData->DailyChallengeKey;
}

bool Level::Downloaded() const
{
    return _levelData->Downloaded;
}

// The number alone is not enough: a daily challenge numbered 1 is not the tutorial.
bool Level::IsTutorial() const
{
    return Number() == 1 && !IsDailyChallenge();
}

bool Level::HasWords() const
{
    return _levelData->HasWords();
}

const LevelProgress* Level::CurrentProgress() const
{
    return IsDailyChallenge() ? DailyChallengeProgress.get() : CommonProgress.get();
}

LevelProgress* Level::CurrentProgress()
{
    return CurrentProgressSlot().get();
}

// Returns the owning pointer by reference so that `InitializeLevel` can fill the slot that fits
// the kind of level.
Level::ProgressSlot& Level::CurrentProgressSlot()
{
    return IsDailyChallenge() ? DailyChallengeProgress : CommonProgress;
}

void Level::InitializeLevel(const GameSave& gameSave)
{
    // A filled slot means the level is already set up, and a further call leaves the player's
    // progress alone.
    ProgressSlot& progress = CurrentProgressSlot();
    if (progress)
        return;
    // Filled before anything else, because `BuildWords`, `LoadSave` and the selection all reach
    // the words through `CurrentProgress()`.
    progress = std::make_unique<LevelProgress>(LevelProgress{Number(), {}});
    std::vector<LevelDataItem>* items = GetLevelDataItems();
    if (!items)
    {
        CommonLogger::LogError("No level data items found!");
        return;
    }
    BuildWords(*items);
    const bool applied = LoadSave(IsDailyChallenge() ? gameSave.DailyChallengeSave : gameSave.LastLevelSave);
    PlayingFirstTime = !applied;
    // Comes after the save attempt, as revealed letters are only for a common level that starts
    // without one. Restored words already carry their fixed keys.
    if (!applied && !IsDailyChallenge())
        LetterRevealer::UnlockSomeLetters(*this);
    // Comes last because restored letters can already have solved some words, and those must be
    // passed over.
    SelectFirstUnsolvedWord();
}

void Level::BuildWords(std::vector<LevelDataItem>& items)
{
    // The level data's own list is sorted, so its order persists there.
    std::stable_sort(items.begin(), items.end(), ComesBefore);
    // Each word's index is its place in the sorted list: "DOG", "CAT" and "HOUSE" become CAT 0,
    // DOG 1 and HOUSE 2. Saves refer to words by this index together with the text, so a change to
    // the sort order makes existing word saves fail to match.
    std::vector<Word>& words = CurrentProgress()->Words;
    words.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        words.emplace_back(items[i].Word, BuildKeyboardLetters(items[i].Letters), static_cast<int32_t>(i));
}

bool Level::LoadSave(const std::optional<LevelSave>& levelSave)
{
    // A save holds one level, so one made for another number counts as no save.
    if (!levelSave || levelSave->LevelNumber != Number())
        return false;
    try
    {
        for (const WordSave& wordSave : levelSave->WordSaves)
            ApplyWordSave(wordSave);
        // True means the save belonged to this level and was worked through, even if single words
        // or letters in it were skipped.
        return true;
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogError(fmt::format("Could not load game save: {0}", failure.what()));
        return false;
    }
}

void Level::ApplyWordSave(const WordSave& wordSave)
{
    // The non-const pointer type selects the `TryGetWord` overload that hands out a word that can
    // be changed.
    Word* word = nullptr;
    // An unknown word is skipped without an error, so the remaining words of the save are still
    // restored.
    if (!TryGetWord(Engine::Culture::ToUtf16(wordSave.Word), wordSave.WordIndex, word))
        return;
    for (const RevealedLetterSave& letter : wordSave.RevealedKeyboardLetters)
    {
        // A record from an older level file or a damaged one must not leave the word unsolvable or
        // break its invariants (a key outside the word, two keys on one position): such a letter
        // stays free.
        if (word->CanRestoreLetter(letter.Index, letter.PutIndex))
            word->RevealLetter(letter.Index, letter.PutIndex);
    }
}

// Words are in board order, so this picks the shortest unsolved one. When all are solved nothing
// is marked, and `GetSelectedWord` gives null. Earlier marks are not cleared, so it is meant for
// freshly built words.
void Level::SelectFirstUnsolvedWord()
{
    for (Word& word : CurrentProgress()->Words)
    {
        if (!word.IsSolved())
        {
            word.IsSelected = true;
            return;
        }
    }
}

bool Level::TryGetWord(std::u16string_view wordValue, int32_t wordIndex, const Word*& result) const
{
    // `result` is overwritten in either case and becomes null when nothing matches, so a caller's
    // earlier pointer does not survive a failed search.
    result = FindWord(CurrentProgress(), wordValue, wordIndex);
    return result != nullptr;
}

bool Level::TryGetWord(std::u16string_view wordValue, int32_t wordIndex, Word*& result)
{
    result = FindWord(CurrentProgress(), wordValue, wordIndex);
    return result != nullptr;
}

const Word* Level::GetSelectedWord() const
{
    return FindSelectedWord(CurrentProgress());
}

Word* Level::GetSelectedWord()
{
    return FindSelectedWord(CurrentProgress());
}

const std::vector<LevelDataItem>* Level::GetLevelDataItems() const
{
    // Reading the items parses the level file on first use, which changes nothing a reader sees.
    return ActiveLanguageItems(*_levelData);
}

std::vector<LevelDataItem>* Level::GetLevelDataItems()
{
    return ActiveLanguageItems(*_levelData);
}

std::shared_ptr<Engine::Sprite> Level::Sprite()
{
    // The cached sprite can outlive its texture, which may be destroyed elsewhere, so the texture
    // is checked as well. A load that failed leaves null here and is tried again on the next call.
    const bool alive = _sprite && _sprite->GetTexture() && !_sprite->GetTexture()->IsDestroyed();
    if (!alive)
        _sprite = LoadPhoto();
    return _sprite;
}

std::shared_ptr<Engine::Sprite> Level::LoadPhoto() const
{
    // Downloaded photos are decoded from a file on the device, while packed ones come from the
    // engine's resources by level number. `CleanupResources` makes the same distinction and must
    // stay in step with this one.
    if (Downloaded())
        return SpriteUtils::LoadSpriteFromFile(_levelData->LocalPhotoPath.value_or(""),
                                               DownloadedPhotoPixelsPerUnit, Engine::SpriteMeshType::Tight);
    return Engine::Resources::LoadSprite(LevelRepository::GetLocalPhotoPath(Number()));
}

void Level::CleanupResources()
{
    try
    {
        const std::shared_ptr<Engine::Sprite> photo = Sprite();
        Engine::Texture* texture = photo ? photo->GetTexture() : nullptr;
        // The throw goes no further than the handler below, so a level without a photo ends in a
        // warning and the caller sees no exception.
        if (!texture)
            throw std::runtime_error("the level has no photo to release");
        // A downloaded texture was decoded for this level and is destroyed directly; a packed one
        // belongs to the resource system and is given back through it.
        if (Downloaded())
            texture->Destroy();
        else
            Engine::Resources::Unload(*texture);
        // Dropping the cached sprite makes the next `Sprite()` call load the photo again. Others
        // still holding the shared pointer keep a sprite whose texture has been released.
        _sprite = nullptr;
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogWarn(fmt::format("Could not cleanup level {0}: {1}", Number(), failure.what()));
    }
}

} // namespace VantorelLab
