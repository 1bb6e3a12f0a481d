// HintProcessor.cpp
// Looks hints up by type and runs them.
#include "game/rules/HintProcessor.h"

#include "game/level/Level.h"
#include "game/rules/RemoveLetterHint.h"
#include "game/rules/RevealRandomLetterHint.h"
#include "game/rules/RevealWordHint.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

namespace VantorelLab
{

// Owns the hint objects in a map keyed by each hint's own Type, filled once on construction.
// UseHint and CanUseHint both go through GetHint, and turn a missing hint into NotUsed or false.
HintProcessor::HintProcessor()
{
    Register(std::make_unique<RemoveLetterHint>());
    Register(std::make_unique<RevealRandomLetterHint>());
    Register(std::make_unique<RevealWordHint>());
}

// Defined here because deleting through unique_ptr needs the complete HintBase, which the header
// only forward-declares.
HintProcessor::~HintProcessor() = default;

HintBase* HintProcessor::GetHint(HintType type) const
{
    const auto found = _hints.find(type);
    if (found == _hints.end())
    {
        CommonLogger::LogError(
            fmt::format("Hint with type {0} is not implemented or defined!", ToString(type)));
        return nullptr;
    }
    return found->second.get();
}

HintUseResult HintProcessor::UseHint(HintType type)
{
    HintBase* hint = GetHint(type);
    return hint ? hint->Use() : HintUseResult::NotUsed();
}

bool HintProcessor::CanUseHint(HintType type, const Level* level) const
{
    // Tested before the lookup, so a call without a level or selected word logs no error.
    if (!level)
        return false;
    const Word* selectedWord = level->GetSelectedWord();
    if (!selectedWord)
        return false;
    const HintBase* hint = GetHint(type);
    return hint && hint->CanBeUsed(*level, *selectedWord);
}

void HintProcessor::Register(std::unique_ptr<HintBase> hint)
{
    const HintType type = hint->Type();
    // emplace keeps the first hint of a type; a second one with the same type would be dropped.
    _hints.emplace(type, std::move(hint));
}

} // namespace VantorelLab
