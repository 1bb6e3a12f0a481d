// SqlitePreferenceStore.cpp
// Opening, checking, loading and saving the preference store's SQLite file.
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>

namespace Engine
{

namespace
{

constexpr const char* openScript =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value)"
    " WITHOUT ROWID;";

// One prepared statement, finalized when it goes out of scope.
class Statement final
{
public:
    Statement(sqlite3* database, const char* sql)
    {
        sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

std::string ErrorText(sqlite3* database)
{
    return database ? sqlite3_errmsg(database) : "out of memory";
}

bool Execute(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs the integrity check that finds damaged pages without reading every index in full.
bool IsIntact(sqlite3* database)
{
    const Statement check(database, "PRAGMA quick_check;");
    return check.get() && sqlite3_step(check.get()) == SQLITE_ROW &&
           std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) == "ok";
}

std::string FreeAsideName(const std::string& path)
{
    for (int number = 1;; ++number)
    {
        std::string candidate = fmt::format("{0}.unreadable-{1}", path, number);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error))
            return candidate;
    }
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : _path(std::move(path))
{
    const auto folder = std::filesystem::path(_path).parent_path();
    if (!folder.empty())
        Files::CreateDirectory(folder.string());
    if (TryOpen())
        return;
    Close();
    _values.clear();
    SetAsideUnreadableFile();
    if (TryOpen())
        return;
    // Even a fresh file cannot be made (a read-only folder): keep the game running on a store
    // that lives in memory only.
    Log::Error(fmt::format("[PreferenceStore] Could not create {0}: {1}; nothing will be saved", _path,
                           ErrorText(_database)));
    Close();
    _values.clear();
    sqlite3_open(":memory:", &_database);
    Execute(_database, openScript);
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    Close();
}

bool SqlitePreferenceStore::TryOpen()
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    return sqlite3_open_v2(_path.c_str(), &_database, flags, nullptr) == SQLITE_OK &&
           Execute(_database, openScript) && IsIntact(_database) && LoadValues();
}

bool SqlitePreferenceStore::LoadValues()
{
    const Statement select(_database, "SELECT key, value FROM preferences;");
    if (!select.get())
        return false;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
        switch (sqlite3_column_type(select.get(), 1))
        {
        case SQLITE_INTEGER:
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                _values.emplace(std::move(key), static_cast<int32_t>(number));
            break;
        case SQLITE_FLOAT:
            _values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select.get(), 1)));
            break;
        case SQLITE_TEXT:
            _values.emplace(std::move(key),
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1))));
            break;
        default:
            break; // This store never writes other kinds.
        }
    }
    return step == SQLITE_DONE;
}

void SqlitePreferenceStore::SetAsideUnreadableFile()
{
    std::error_code error;
    if (!std::filesystem::exists(_path, error))
        return;
    const std::string aside = FreeAsideName(_path);
    std::filesystem::rename(_path, aside, error);
    if (error)
    {
        Log::Error(
            fmt::format("[PreferenceStore] {0} is not a readable preference store and could not be moved "
                        "aside ({1}); it is replaced by an empty store",
                        _path, error.message()));
        std::filesystem::remove(_path, error);
    }
    else
        Log::Error(
            fmt::format("[PreferenceStore] {0} is not a readable preference store; it was kept as {1} and "
                        "replaced by an empty store",
                        _path, aside));
    // The log and the shared-memory index belong to the file set aside.
    std::filesystem::rename(_path + "-wal", aside + "-wal", error);
    std::filesystem::remove(_path + "-shm", error);
}

void SqlitePreferenceStore::Close()
{
    sqlite3_close_v2(_database);
    _database = nullptr;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key)
{
    if (_values.erase(key) > 0)
        _changed.insert(key);
}

bool SqlitePreferenceStore::WriteChange(const std::string& key)
{
    const auto found = _values.find(key);
    if (found == _values.end())
    {
        const Statement remove(_database, "DELETE FROM preferences WHERE key = ?1;");
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sqlite3_step(remove.get()) == SQLITE_DONE;
    }
    const Statement upsert(_database, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2);");
    sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<int32_t>(&found->second))
        sqlite3_bind_int(upsert.get(), 2, *number);
    else if (const auto* real = std::get_if<float>(&found->second))
        sqlite3_bind_double(upsert.get(), 2, *real);
    else
    {
        const auto& text = std::get<std::string>(found->second);
        sqlite3_bind_text(upsert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

void SqlitePreferenceStore::Save()
{
    if (_changed.empty())
        return;
    bool written = Execute(_database, "BEGIN IMMEDIATE;");
    for (auto key = _changed.begin(); written && key != _changed.end(); ++key)
        written = WriteChange(*key);
    if (written && Execute(_database, "COMMIT;"))
    {
        _changed.clear();
        return;
    }
    Log::Error(
        fmt::format("[PreferenceStore] Could not save {0}: {1}; the changes are kept for the next save",
                    _path, ErrorText(_database)));
    Execute(_database, "ROLLBACK;");
}

} // namespace Engine
