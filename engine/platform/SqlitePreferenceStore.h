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
struct sqlite3_stmt;

namespace Engine
{

struct SqliteCloser
{
    void operator()(sqlite3* database) const;
};
struct SqliteFinalizer
{
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

/**
 * The preference store kept in a SQLite file (write-ahead log, full sync on commit). Opening
 * reads every value into memory; a store another connection holds is waited for a moment. Only a
 * damaged file (not a database, or failing the integrity check) is logged, renamed to
 * "<file>.unreadable-<n>" for inspection and replaced by an empty store. A file that cannot be
 * written (a full disk, a read-only folder, a lock that is not released) is read as it is: saves
 * then fail with one log line each and keep their changes. When even reading could not include
 * the file's write-ahead log, nothing is written to it for the whole run, so that no older value
 * ever replaces a newer one. Nothing is ever deleted.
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

    enum class Access : int32_t
    {
        // Open for writing.
        Writable = 0,
        // Read with its newest values but not writable now: each save tries to open it for writing.
        ReadOnly = 1,
        // Read without its newest values, or not read at all: never written this run.
        ReadOnlyForRun = 2
    };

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

    void Open();
    int OpenWritable(const std::string& name);
    int LoadValues();
    void OpenForReading(int writableFailure);
    bool TryOpenForReading(const std::string& name, int flags);
    bool SetAsideDamagedFile();
    void OpenInMemory();
    void Close();
    bool WriteChange(const std::string& key);
    bool WriteChanges();

    std::string _path;
    Access _access = Access::Writable;
    // Declared before the statements, so that they are finalized before it closes.
    SqliteDatabase _database;
    /** A new file's set-up is not on the disk yet: the first save puts it there. */
    bool _setUpUnflushed = false;
    // Prepared once per connection that writes: a save only binds and steps them.
    SqliteStatement _upsert;
    SqliteStatement _remove;
    std::unordered_map<std::string, Value> _values;
    // Keys set or deleted since the last completed save.
    std::unordered_set<std::string> _changed;
};

} // namespace Engine
