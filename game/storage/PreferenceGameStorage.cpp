// PreferenceGameStorage.cpp
// Booleans as integers in the preference store.
#include "game/storage/PreferenceGameStorage.h"

#include "engine/platform/Preferences.h"

namespace VantorelLab
{

void PreferenceGameStorage::SetBool(const std::string& key, bool value, bool)
{
    Engine::Preferences::Current().SetInt(key, value ? 1 : 0);
}

bool PreferenceGameStorage::GetBool(const std::string& key, bool defaultValue, bool)
{
    return Engine::Preferences::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

} // namespace VantorelLab
