// SqlitePreferenceStore.h
// The preference store in one SQLite file: every value in memory, one transaction per save.
#pragma once

#include "engine/platform/IPreferenceStore.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace Engine
{

/**
 * The preference store kept in a SQLite file (write-ahead log, full sync on commit). Opening
 * reads every value into memory. A file that is not a readable store is logged, renamed to
 * "<file>.unreadable-<n>" for inspection and replaced by an empty store, so the game still starts.
 */
class SqlitePreferenceStore final : public IPreferenceStore
{
public:
    /** Opens (or creates) the store at `path`, creating missing folders on the way. */
    explicit SqlitePreferenceStore(std::string path);
    /** Closes the file; changes not saved are dropped, as after a crash. */
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, int32_t value) override { Set(key, value); }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override
    {
        return Get(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }
    float GetFloat(const std::string& key, float defaultValue = 0) const override
    {
        return Get(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override
    {
        return Get(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override;
    void Save() override;

    /** The file of the store. */
    const std::string& Path() const { return _path; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    template <typename T> void Set(const std::string& key, T value)
    {
        _values.insert_or_assign(key, Value(std::move(value)));
        _changed.insert(key);
    }
    template <typename T> T Get(const std::string& key, T defaultValue) const
    {
        const auto found = _values.find(key);
        if (found == _values.end())
            return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : defaultValue;
    }

    bool TryOpen();
    bool LoadValues();
    void SetAsideUnreadableFile();
    void Close();
    bool WriteChange(const std::string& key);

    std::string _path;
    sqlite3* _database = nullptr;
    std::unordered_map<std::string, Value> _values;
    // Keys set or deleted since the last completed save.
    std::unordered_set<std::string> _changed;
};

} // namespace Engine
