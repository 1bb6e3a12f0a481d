// PreferenceGameStorage.cpp
// Keys and value encodings over the engine's preference store.
#include "game/storage/PreferenceGameStorage.h"

#include "engine/platform/Preferences.h"
#include "game/media/LocalizationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace VantorelLab
{

namespace
{

// Translates typed reads and writes into calls on the engine's preference store. Each access
// fetches the current store and builds its key through `GetKey`, so a language-dependent value
// follows the language active at that moment. Range-checked integers and date-times are validated
// on reading and reported when they fail, while the plain getters pass on what the store returns.
// Changes go to the store at once, and `CommitChanges` tells it to save.
Engine::IPreferenceStore& Store()
{
    return Engine::Preferences::Current();
}

// Accepts the text only if all of it is one decimal number within 64 bits. "42x" stops at the "x"
// before the end and gives none, as do leading spaces and an overflowing number. The range of
// valid dates is left to the caller.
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

int32_t PreferenceGameStorage::GetIntInRange(const std::string& key, int32_t defaultValue, int32_t min,
                                             int32_t max, bool localeDependent)
{
    // The default passes through the same clamp, so a default outside the range is reported and
    // replaced too.
    const int32_t value = GetInt(key, defaultValue, localeDependent);
    // `std::clamp` requires `min` to be no greater than `max`; otherwise its behaviour is
    // undefined.
    const int32_t kept = std::clamp(value, min, max);
    // Only the returned value is corrected; the stored one stays until the key is next written.
    if (kept != value)
        ReportUnreadable(key, fmt::format("is {0}, outside {1} to {2}; {3} is used", value, min, max, kept),
                         localeDependent);
    return kept;
}

void PreferenceGameStorage::SetBool(const std::string& key, bool value, bool localeDependent)
{
    Store().SetInt(GetKey(key, localeDependent), value ? 1 : 0);
}

bool PreferenceGameStorage::GetBool(const std::string& key, bool defaultValue, bool localeDependent)
{
    // Only 1 counts as true: a stored 2 reads as false even when the default is true.
    return Store().GetInt(GetKey(key, localeDependent), defaultValue ? 1 : 0) == 1;
}

void PreferenceGameStorage::SetDateTime(const std::string& key, Engine::DateTime value, bool localeDependent)
{
    // Written as text because `SetInt` takes 32 bits, while `ParseTicks` reads the count back into
    // 64.
    Store().SetString(GetKey(key, localeDependent), value.ToTicksText());
}

std::optional<Engine::DateTime>
PreferenceGameStorage::GetDateTime(const std::string& key, std::optional<Engine::DateTime> defaultValue,
                                   bool localeDependent)
{
    // Tells a missing key from a stored empty text: the first quietly gives the default, the
    // second fails to parse and is reported.
    if (!Store().HasKey(GetKey(key, localeDependent)))
        return defaultValue;
    const std::string text = GetString(key, "", localeDependent);
    const auto ticks = ParseTicks(text);
    if (ticks && *ticks >= Engine::DateTime::MinTicks && *ticks <= Engine::DateTime::MaxTicks)
        return Engine::DateTime::FromTicks(*ticks);
    // Takes the plain key, since `ReportUnreadable` adds the language prefix itself; a key already
    // passed through `GetKey` would get it twice.
    ReportUnreadable(key, fmt::format("is \"{0}\", not the ticks of a date; it is removed", text),
                     localeDependent);
    // With the key gone, the next read stops at the `HasKey` test and returns the default without
    // another report.
    DeleteKey(key, localeDependent);
    return defaultValue;
}

// For a language-dependent key, removes the value of the active language only; the other languages
// keep theirs.
void PreferenceGameStorage::DeleteKey(const std::string& key, bool localeDependent)
{
    Store().DeleteKey(GetKey(key, localeDependent));
}

void PreferenceGameStorage::ReportUnreadable(const std::string& key, const std::string& problem,
                                             bool localeDependent)
{
    Store().ReportUnreadable(GetKey(key, localeDependent), problem);
}

void PreferenceGameStorage::CommitChanges()
{
    Store().Save();
}

std::string PreferenceGameStorage::GetKey(const std::string& key, bool localeDependent)
{
    if (!localeDependent)
        return key;
    // With the active code "de", "gamesave-lastlevelinfo" becomes "de-gamesave-lastlevelinfo".
    // Changing this form would leave values already stored under the old keys unread.
    return LocalizationController::ActiveLanguageCode() + "-" + key;
}

} // namespace VantorelLab
