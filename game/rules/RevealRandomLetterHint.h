// RevealRandomLetterHint.h
// Fixes the right letter at one random open position of the selected word.
#pragma once

#include "game/rules/HintBase.h"

namespace VantorelLab
{

class RevealRandomLetterHint final : public HintBase
{
public:
    HintType Type() const override { return HintType::RevealRandomLetter; }
    bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const override;

protected:
    HintUseResult UseInner(Level& currentLevel, Word& selectedWord) override;
};

} // namespace VantorelLab
