// HintProcessor.h
// The registry of the three hints, by type.
#pragma once

#include "game/rules/HintType.h"
#include "game/rules/HintUseResult.h"

#include <map>
#include <memory>

namespace VantorelLab
{

class HintBase;
class Level;

/** Holds one object of each hint for the life of the game, so their prices are fetched once. */
class HintProcessor final
{
public:
    HintProcessor();
    ~HintProcessor();

    /** \returns the registered hint, or none (logged as an error) for a type that has none. */
    HintBase* GetHint(HintType type) const;
    HintUseResult UseHint(HintType type);
    /** Whether `level` has a selected word the hint can act on; coins are not considered. */
    bool CanUseHint(HintType type, const Level* level) const;

private:
    void Register(std::unique_ptr<HintBase> hint);

    std::map<HintType, std::unique_ptr<HintBase>> _hints;
};

} // namespace VantorelLab
