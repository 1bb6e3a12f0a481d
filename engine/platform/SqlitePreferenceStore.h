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
 * "<file>.unreadable-<n>" for inspection and replaced by a new store holding the values that could be
 * read from it. The quick check runs at every opening, and the full one before the first write after a
 * value failed its reader (`ReportUnreadable`); a file that is not a whole number of pages is damaged. A
 * folder or a link to nothing at the path is renamed the same way. A file that cannot be written (a full
 * disk, a read-only folder, a lock that is not released) is read as it is: saves then fail with one log line
 * each and keep their changes. When even reading could not include the file's write-ahead log, nothing
 * is written to it for the whole run, so that no older value ever replaces a newer one. Nothing is ever
 * deleted.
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
    std::map<std::string, PreferenceValue> Values() const override
    {
        return {_values.begin(), _values.end()};
    }
    bool HasKey(const std::string& key) const override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override;
    void ReportUnreadable(const std::string& key, const std::string& problem) const override;
    int64_t ChangeCount() const override { return _changeCount; }
    void Save() override;

    /** The file of the store. */
    const std::string& Path() const { return _path; }

private:
    using Value = PreferenceValue;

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
        _unloadable.erase(key);
        _reported.erase(key);
        _changed.insert(key);
        ++_changeCount;
    }
    template <typename T> T Get(const std::string& key, T defaultValue) const
    {
        const auto found = _values.find(key);
        if (found == _values.end())
        {
            ReportIfUnloadable(key);
            return defaultValue;
        }
        if (const T* value = std::get_if<T>(&found->second))
            return *value;
        ReportWrongKind(key, found->second, Value(T{}));
        return defaultValue;
    }

    void ReportIfUnloadable(const std::string& key) const;
    void ReportWrongKind(const std::string& key, const Value& held, const Value& wanted) const;

    void Open();
    bool SetAsideWhatIsNoFile();
    bool HasPartialPage();
    void ReplaceDamagedFile();
    int OpenWritable(const std::string& name);
    int LoadValues();
    void OpenForReading(int writableFailure);
    bool TryOpenForReading(const std::string& name, int flags);
    bool SetAside(const std::string& what);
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
    // Keys whose stored value is of no kind this store holds (beyond 32 bits, a blob, NULL), each with
    // a description of that value; they read as absent.
    std::unordered_map<std::string, std::string> _unloadable;
    // Keys reported unreadable since their value was last set, each logged once.
    mutable std::unordered_set<std::string> _reported;
    // A value failed its reader: the whole file is checked before it is next written.
    mutable bool _checkBeforeWriting = false;
    // Keys set or deleted since the last completed save.
    std::unordered_set<std::string> _changed;
    int64_t _changeCount = 0;
};

} // namespace Engine
