// HintBase.cpp
// The steps every hint takes around its effect: coins, the selected word, statistics, the popup.
#include "game/rules/HintBase.h"

#include "game/level/Level.h"
#include "game/level/OrdinalIgnoreCase.h"
#include "game/rules/GameController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/SafeNumbers.h"

#include <algorithm>
#include <string_view>

namespace VantorelLab
{

// Runs the fixed sequence around a hint's effect and gives the derived hints their letter lookups.
// Use passes the coin check, then the virtual CanBeUsed, then the virtual UseInner, and any of
// them can end it early. The lookups share one convention with the hints: HintUsed marks a key as
// taken by a hint, and PutIndex tells where it stands.
int32_t HintBase::Price(const GameController& gameController)
{
    if (!_price)
        _price = gameController.GameSettings.GetHintPrice(Type());
    return *_price;
}

bool HintBase::HasEnoughCoins(const GameController& gameController)
{
    // An exact match is enough: 50 coins against a price of 50 pass, and the charge leaves 0.
    return gameController.GameSave.Coins >= Price(gameController);
}

HintUseResult HintBase::Use()
{
    GameController* gameController = GameController::Instance();
    if (!gameController)
        return HintUseResult::NotUsed();
    // Checked before the word, so a player short of coins gets NotEnoughCoins even with no word
    // selected.
    if (!HasEnoughCoins(*gameController))
        return HintUseResult::NotEnoughCoins();
    Level* level = gameController->CurrentLevel;
    Word* word = level ? level->GetSelectedWord() : nullptr;
    if (!word || !CanBeUsed(*level, *word))
        return HintUseResult::NotUsed();

    // The hint works on fixed letters only, so the player's typed letters go back first.
    word->ResetPutLetters();
    const HintUseResult result = UseInner(*level, *word);
    if (result.Status != HintUseStatus::Used)
        return result;

    gameController->Statistics.HintsUsed =
        SafeNumbers::SaturatingAdd(gameController->Statistics.HintsUsed, 1);
    // Price returns the cached amount that HasEnoughCoins compared, so the check and the charge
    // agree.
    gameController->GameSave.Coins -= Price(*gameController);
    HideShowingPopup();
    return result;
}

bool HintBase::IsFixedAt(const Word& word, int32_t position)
{
    // A key taken off by RemoveLetterHint has HintUsed set but PutIndex -1, so it matches no real
    // position.
    return std::any_of(
        word.KeyboardLetters.begin(), word.KeyboardLetters.end(),
        [position](const KeyboardLetter& key) { return key.HintUsed && key.PutIndex == position; });
}

KeyboardLetter* HintBase::FindFreeKeyFor(Word& word, int32_t position)
{
    // Skipping HintUsed passes over removed keys as well as placed ones. With a letter on two
    // keys, the second is found once the first is fixed.
    for (KeyboardLetter& key : word.KeyboardLetters)
        if (!key.HintUsed && Matches(word, position, key))
            return &key;
    return nullptr;
}

bool HintBase::Matches(const Word& word, int32_t position, const KeyboardLetter& key)
{
    // The position must lie inside Value: substr throws std::out_of_range past the end, and a
    // negative position becomes a huge size_t.
    return OrdinalIgnoreCase::Equals(std::u16string_view(word.Value).substr(static_cast<size_t>(position), 1),
                                     key.Value);
}

void HintBase::HideShowingPopup()
{
    // The hints showcase keeps its hint buttons usable; a hint bought there closes it.
    PopupController* popupController = PopupController::Instance();
    if (popupController && popupController->CurrentPopup())
        popupController->CurrentPopup()->Hide();
}

} // namespace VantorelLab
