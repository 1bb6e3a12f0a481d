// HintBase.h
// What every hint shares: its price, the coin check, and the steps around its effect.
#pragma once

#include "game/rules/HintType.h"
#include "game/rules/HintUseResult.h"

#include <cstdint>
#include <optional>

namespace VantorelLab
{

class GameController;
struct KeyboardLetter;
class Level;
class Word;

/**
 * A hint acts on the selected word of the level being played. `Use` checks the coins and the
 * word, takes the player's typed letters out, applies the hint's effect and only then charges:
 * a hint that turns out to do nothing costs nothing.
 */
class HintBase
{
public:
    virtual ~HintBase() = default;

    virtual HintType Type() const = 0;
    /** Whether the hint can act on `selectedWord` now; coins are not considered. */
    virtual bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const = 0;

    /**
     * The price from the settings, fetched on first use and kept for the life of the hint.
     * \throws HintPriceNotFound when the settings hold no price for the type.
     */
    int32_t Price(const GameController& gameController);
    bool HasEnoughCoins(const GameController& gameController);
    HintUseResult Use();

protected:
    virtual HintUseResult UseInner(Level& currentLevel, Word& selectedWord) = 0;

    /** Whether a fixed key stands at `position` of `word`. */
    static bool IsFixedAt(const Word& word, int32_t position);
    /** The first key, in key order, that is not fixed and carries the letter at `position`; none if no key
     * does. */
    static KeyboardLetter* FindFreeKeyFor(Word& word, int32_t position);
    /** Whether `key` carries the letter at `position` of `word`, ignoring case. */
    static bool Matches(const Word& word, int32_t position, const KeyboardLetter& key);

private:
    static void HideShowingPopup();

    std::optional<int32_t> _price;
};

} // namespace VantorelLab
