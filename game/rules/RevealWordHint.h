// RevealWordHint.h
// Fixes the right letter at every open position of the selected word.
#pragma once

#include "game/rules/HintBase.h"

namespace VantorelLab
{

class RevealWordHint final : public HintBase
{
public:
    HintType Type() const override { return HintType::RevealWord; }
    bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const override;

protected:
    HintUseResult UseInner(Level& currentLevel, Word& selectedWord) override;
};

} // namespace VantorelLab
