// IGameStorage.h
// The typed key/value storage every repository keeps its state in.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VantorelLab
{

/**
 * Strings, integers, floats, booleans and date-times by key. A key is global, or language-dependent
 * (`localeDependent`): then it holds one value per language.
 */
class IGameStorage
{
public:
    virtual ~IGameStorage() = default;

    virtual void SetString(const std::string& key, const std::string& value, bool localeDependent) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue,
                                  bool localeDependent) = 0;
    virtual void SetInt(const std::string& key, int32_t value, bool localeDependent) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue, bool localeDependent) = 0;
    virtual void SetFloat(const std::string& key, float value, bool localeDependent) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue, bool localeDependent) = 0;
    /**
     * The integer under `key` brought into `min` to `max`: a value outside is reported as unreadable
     * (see `ReportUnreadable`) and replaced by the nearer end.
     */
    virtual int32_t GetIntInRange(const std::string& key, int32_t defaultValue, int32_t min, int32_t max,
                                  bool localeDependent) = 0;
    virtual void SetBool(const std::string& key, bool value, bool localeDependent) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) = 0;
    virtual void SetDateTime(const std::string& key, Engine::DateTime value, bool localeDependent) = 0;
    /**
     * \returns the stored date-time, or `defaultValue` when none is stored or it cannot be read; one
     * that cannot be read is reported and removed.
     */
    virtual std::optional<Engine::DateTime> GetDateTime(const std::string& key,
                                                        std::optional<Engine::DateTime> defaultValue,
                                                        bool localeDependent) = 0;
    virtual void DeleteKey(const std::string& key, bool localeDependent) = 0;
    /**
     * Tells the store that the value under `key` failed its reader (`problem` says how and what is used
     * instead): logged once with the key, and the store is checked in full before it is next written.
     */
    virtual void ReportUnreadable(const std::string& key, const std::string& problem,
                                  bool localeDependent) = 0;
    /** Brings every pending change to persistent storage now. */
    virtual void CommitChanges() = 0;
};

} // namespace VantorelLab
