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
    virtual void SetBool(const std::string& key, bool value, bool localeDependent) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) = 0;
    virtual void SetDateTime(const std::string& key, Engine::DateTime value, bool localeDependent) = 0;
    /** \returns the stored date-time, or `defaultValue` when none is stored or it cannot be read. */
    virtual std::optional<Engine::DateTime> GetDateTime(const std::string& key,
                                                        std::optional<Engine::DateTime> defaultValue,
                                                        bool localeDependent) = 0;
    /** Brings every pending change to persistent storage now. */
    virtual void CommitChanges() = 0;
};

} // namespace VantorelLab
