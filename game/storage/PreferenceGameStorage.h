// PreferenceGameStorage.h
// The game storage on the engine's preference store.
#pragma once

#include "game/storage/IGameStorage.h"

namespace VantorelLab
{

/** Stateless: every instance addresses the application's one preference store. */
class PreferenceGameStorage final : public IGameStorage
{
public:
    /** Stored as the integer 1 or 0. */
    void SetBool(const std::string& key, bool value, bool localeDependent) override;
    /** True exactly when the stored integer is 1; an absent key reads as `defaultValue`. */
    bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) override;
};

} // namespace VantorelLab
