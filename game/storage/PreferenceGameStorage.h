// PreferenceGameStorage.h
// The game storage over the engine's preference store.
#pragma once

#include "game/storage/IGameStorage.h"

namespace VantorelLab
{

/**
 * Keeps no state: every instance addresses the application's one preference store. A
 * language-dependent key is stored as "<language code>-<key>"; booleans as the integers 1 and 0;
 * date-times as the decimal text of their tick count.
 */
class PreferenceGameStorage final : public IGameStorage
{
public:
    void SetString(const std::string& key, const std::string& value, bool localeDependent) override;
    std::string GetString(const std::string& key, const std::string& defaultValue,
                          bool localeDependent) override;
    void SetInt(const std::string& key, int32_t value, bool localeDependent) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue, bool localeDependent) override;
    void SetFloat(const std::string& key, float value, bool localeDependent) override;
    float GetFloat(const std::string& key, float defaultValue, bool localeDependent) override;
    int32_t GetIntInRange(const std::string& key, int32_t defaultValue, int32_t min, int32_t max,
                          bool localeDependent) override;
    void SetBool(const std::string& key, bool value, bool localeDependent) override;
    bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) override;
    void SetDateTime(const std::string& key, Engine::DateTime value, bool localeDependent) override;
    std::optional<Engine::DateTime> GetDateTime(const std::string& key,
                                                std::optional<Engine::DateTime> defaultValue,
                                                bool localeDependent) override;
    void DeleteKey(const std::string& key, bool localeDependent) override;
    void ReportUnreadable(const std::string& key, const std::string& problem, bool localeDependent) override;
    void CommitChanges() override;

private:
    static std::string GetKey(const std::string& key, bool localeDependent);
};

} // namespace VantorelLab
