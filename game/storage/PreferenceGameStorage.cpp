// PreferenceGameStorage.cpp
// Keys and value encodings over the engine's preference store.
#include "game/storage/PreferenceGameStorage.h"

#include "engine/platform/Preferences.h"
#include "game/media/LocalizationController.h"
#include "game/ui/CommonLogger.h"

#include <charconv>

namespace VantorelLab
{

namespace
{

// Stores typed values in the engine's preference store, which Store looks up afresh on each call.
// GetKey decides the stored key, with or without a language prefix. Strings, integers and floats
// go through unchanged, while booleans become integers and date-times become tick text that is
// parsed again on reading.
Engine::IPreferenceStore& Store()
{
    return Engine::Preferences::Current();
}

// Accepts a text only if all of it is one decimal integer that fits int64_t. "123" gives 123;
// "12x" stops before the x and gives none, as do empty text, a leading space and an overflowing
// number.
std::optional<int64_t> ParseTicks(const std::string& text)
{
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, ticks);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return ticks;
}

} // namespace

void PreferenceGameStorage::SetString(const std::string& key, const std::string& value, bool localeDependent)
{
    Store().SetString(GetKey(key, localeDependent), value);
}

std::string PreferenceGameStorage::GetString(const std::string& key, const std::string& defaultValue,
                                             bool localeDependent)
{
    return Store().GetString(GetKey(key, localeDependent), defaultValue);
}

void PreferenceGameStorage::SetInt(const std::string& key, int32_t value, bool localeDependent)
{
    Store().SetInt(GetKey(key, localeDependent), value);
}

int32_t PreferenceGameStorage::GetInt(const std::string& key, int32_t defaultValue, bool localeDependent)
{
    return Store().GetInt(GetKey(key, localeDependent), defaultValue);
}

void PreferenceGameStorage::SetFloat(const std::string& key, float value, bool localeDependent)
{
    Store().SetFloat(GetKey(key, localeDependent), value);
}

float PreferenceGameStorage::GetFloat(const std::string& key, float defaultValue, bool localeDependent)
{
    return Store().GetFloat(GetKey(key, localeDependent), defaultValue);
}

void PreferenceGameStorage::SetBool(const std::string& key, bool value, bool localeDependent)
{
    Store().SetInt(GetKey(key, localeDependent), value ? 1 : 0);
}

bool PreferenceGameStorage::GetBool(const std::string& key, bool defaultValue, bool localeDependent)
{
    // Only a stored 1 reads as true, so 0 and 2 both give false. The default is encoded the same
    // way and so survives the comparison.
    return Store().GetInt(GetKey(key, localeDependent), defaultValue ? 1 : 0) == 1;
}

void PreferenceGameStorage::SetDateTime(const std::string& key, Engine::DateTime value, bool localeDependent)
{
    Store().SetString(GetKey(key, localeDependent), value.ToTicksText());
}

std::optional<Engine::DateTime>
PreferenceGameStorage::GetDateTime(const std::string& key, std::optional<Engine::DateTime> defaultValue,
                                   bool localeDependent)
{
    const auto ticks = ParseTicks(Store().GetString(GetKey(key, localeDependent), ""));
    if (!ticks)
        return defaultValue;
    // A text can be a valid integer and still be refused as a tick count; the exception then leads
    // to the default, as unparsable text does.
    try
    {
        return Engine::DateTime::FromTicks(*ticks);
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogException(failure);
        return defaultValue;
    }
}

void PreferenceGameStorage::CommitChanges()
{
    Store().Save();
}

std::string PreferenceGameStorage::GetKey(const std::string& key, bool localeDependent)
{
    if (!localeDependent)
        return key;
    // The language is read at each call, so after a switch the same key leads to another entry.
    // With the code "en", "gamesave-lastlevelinfo" becomes "en-gamesave-lastlevelinfo"; changing
    // this form would leave existing values unreachable.
    return LocalizationController::ActiveLanguageCode() + "-" + key;
}

} // namespace VantorelLab
