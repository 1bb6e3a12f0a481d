// RemoveLetterHint.h
// Takes one decoy key off the selected word's keyboard.
#pragma once

#include "game/rules/HintBase.h"

namespace VantorelLab
{

class RemoveLetterHint final : public HintBase
{
public:
    HintType Type() const override { return HintType::RemoveLetter; }
    bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const override;

protected:
    HintUseResult UseInner(Level& currentLevel, Word& selectedWord) override;
};

} // namespace VantorelLab
