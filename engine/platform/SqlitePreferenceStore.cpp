// SqlitePreferenceStore.cpp
// Opening, checking, loading and saving the preference store's SQLite file.
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

namespace Engine
{

namespace
{

// Saves wait for the disk (synchronous=FULL); the set-up before that waits only when the file was there
// already (see OpenWritable).
constexpr const char* openScript =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA synchronous=FULL;";
constexpr const char* upsertSql = "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2);";
constexpr const char* removeSql = "DELETE FROM preferences WHERE key = ?1;";
constexpr int BusyWaitMilliseconds = 1000;

// Prepares `sql` into `statement` (empty when it fails).
int Prepare(sqlite3* database, const char* sql, SqliteStatement& statement)
{
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr);
    statement.reset(prepared);
    return result;
}

SqliteStatement Prepare(sqlite3* database, const char* sql)
{
    SqliteStatement statement;
    Prepare(database, sql, statement);
    return statement;
}

// Opens `name` into `database`; SQLite hands out a connection to close even when opening fails.
int OpenDatabase(const std::string& name, int flags, SqliteDatabase& database)
{
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
    database.reset(opened);
    return result;
}

std::string ErrorText(sqlite3* database)
{
    return database ? sqlite3_errmsg(database) : "out of memory";
}

bool Execute(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Only these mean the file itself is broken; a full disk, a lock or a read-only folder leave an
// intact file that must be kept as it is.
bool IsDamage(int result)
{
    const int primary = result & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs the quick check, which finds damaged pages without reading every index in full, or the full one,
// which also finds what the quick one takes for data (a file cut short, say).
int CheckIntegrity(sqlite3* database, bool full)
{
    const SqliteStatement check = Prepare(database, full ? "PRAGMA integrity_check;" : "PRAGMA quick_check;");
    if (!check)
        return sqlite3_errcode(database);
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW)
        return step;
    const std::string_view verdict(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
    return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// Opens the main file alone, without locks or its write-ahead log: the way to read a store whose
// folder allows no shared-memory index.
std::string ImmutableUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char character : path)
        if (character == '%' || character == '?' || character == '#')
            uri += fmt::format("%{0:02X}", static_cast<unsigned char>(character));
        else
            uri += character;
    return uri + "?immutable=1";
}

bool HasLog(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path + "-wal", error);
    return !error && size > 0;
}

void BindValue(sqlite3_stmt* statement, const PreferenceValue& value)
{
    if (const auto* number = std::get_if<int32_t>(&value))
        sqlite3_bind_int(statement, 2, *number);
    else if (const auto* real = std::get_if<float>(&value))
        sqlite3_bind_double(statement, 2, *real);
    else
    {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

// How a stored value is named in a log line.
std::string Describe(const PreferenceValue& value)
{
    if (const auto* number = std::get_if<int32_t>(&value))
        return fmt::format("the whole number {0}", *number);
    if (const auto* real = std::get_if<float>(&value))
        return fmt::format("the number {0}", *real);
    constexpr size_t longest = 40;
    const auto& text = std::get<std::string>(value);
    return fmt::format("the text \"{0}{1}\"", text.substr(0, longest), text.size() > longest ? "…" : "");
}

std::string KindName(const PreferenceValue& value)
{
    constexpr const char* names[] = {"a whole number", "a number", "a text"};
    return names[value.index()];
}

// What a stored value is that none of this store's kinds can hold (it never writes such values).
std::string DescribeUnloadable(sqlite3_stmt* select)
{
    switch (sqlite3_column_type(select, 1))
    {
    case SQLITE_INTEGER:
        return fmt::format("the whole number {0}, beyond 32 bits", sqlite3_column_int64(select, 1));
    case SQLITE_FLOAT:
        return fmt::format("the number {0}, beyond 32 bits", sqlite3_column_double(select, 1));
    case SQLITE_BLOB:
        return fmt::format("a blob of {0} bytes", sqlite3_column_bytes(select, 1));
    default:
        return "no value (NULL)";
    }
}

// The value of the row `select` stands on, when it is of a kind this store holds.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* select)
{
    switch (sqlite3_column_type(select, 1))
    {
    case SQLITE_INTEGER:
        if (const sqlite3_int64 number = sqlite3_column_int64(select, 1); std::in_range<int32_t>(number))
            return static_cast<int32_t>(number);
        return std::nullopt;
    case SQLITE_FLOAT:
        if (const double real = sqlite3_column_double(select, 1);
            std::isfinite(real) && std::abs(real) <= std::numeric_limits<float>::max())
            return static_cast<float>(real);
        return std::nullopt;
    case SQLITE_TEXT:
    {
        // The text first: its length is counted in the encoding it was asked in.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    }
    default:
        return std::nullopt; // This store never writes other kinds.
    }
}

std::string FreeAsideName(const std::string& path)
{
    for (int number = 1;; ++number)
    {
        std::string candidate = fmt::format("{0}.unreadable-{1}", path, number);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
}

} // namespace

void SqliteCloser::operator()(sqlite3* database) const
{
    sqlite3_close_v2(database);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : _path(std::move(path))
{
    const auto folder = std::filesystem::path(_path).parent_path();
    if (!folder.empty())
        Files::CreateDirectory(folder.string());
    Open();
}

void SqlitePreferenceStore::Open()
{
    if (!SetAsideWhatIsNoFile())
        return OpenInMemory();
    int failure = OpenWritable(_path);
    // The values are read first, so that a damaged file's readable ones live on in its replacement.
    if (failure == SQLITE_OK)
        failure = LoadValues();
    if (failure == SQLITE_OK)
        failure = HasPartialPage() ? SQLITE_CORRUPT : CheckIntegrity(_database.get(), false);
    if (failure == SQLITE_OK)
        return;
    if (!IsDamage(failure))
        return OpenForReading(failure);
    ReplaceDamagedFile();
}

// A folder, a device or a link to nothing where the file belongs would keep every start from saving.
bool SqlitePreferenceStore::SetAsideWhatIsNoFile()
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(_path, error)))
        return true;
    const auto target = std::filesystem::status(_path, error);
    if (std::filesystem::is_regular_file(target))
        return true;
    return SetAside(!std::filesystem::exists(target)        ? "a link to nothing"
                    : std::filesystem::is_directory(target) ? "a folder"
                                                            : "not a file");
}

// SQLite writes the main file in whole pages only. One cut short passes even the full check: the bytes
// missing from its last page read as zeros, and a level 6 stored there as 0.
bool SqlitePreferenceStore::HasPartialPage()
{
    std::error_code error;
    const auto size = std::filesystem::file_size(_path, error);
    if (error)
        return false; // no file of its own to measure (a store in memory)
    const SqliteStatement pageSize = Prepare(_database.get(), "PRAGMA page_size;");
    if (!pageSize || sqlite3_step(pageSize.get()) != SQLITE_ROW)
        return true;
    const sqlite3_int64 page = sqlite3_column_int64(pageSize.get(), 0);
    return page <= 0 || size % static_cast<uintmax_t>(page) != 0;
}

// Keeps the damaged file as it is under a new name and moves the values read from it into a new store,
// written whole by the next save.
void SqlitePreferenceStore::ReplaceDamagedFile()
{
    // Closing would otherwise copy the write-ahead log into the damaged file.
    if (_database)
        sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    if (!SetAside(_values.empty() ? "not a readable preference store" : "damaged"))
        return OpenInMemory();
    const int failure = OpenWritable(_path);
    for (const auto& [key, value] : _values)
        _changed.insert(key);
    if (failure == SQLITE_OK)
        return;
    Log::Error(fmt::format("[PreferenceStore] Could not create {0}: {1}; nothing will be saved", _path,
                           ErrorText(_database.get())));
    OpenInMemory();
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    Close();
}

int SqlitePreferenceStore::OpenWritable(const std::string& name)
{
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    std::error_code error;
    const bool created = !std::filesystem::exists(name, error);
    int result = OpenDatabase(name, flags, _database);
    if (result != SQLITE_OK)
        return result;
    // Another connection (a backup, a second instance) holds its lock only briefly.
    sqlite3_busy_timeout(_database.get(), BusyWaitMilliseconds);
    // A new file holds nothing to lose: its switch to the write-ahead log and its table are flushed with its
    // first save (see WriteChanges), not before a first start's first frame, where they took seven waits on
    // the disk. A power cut before that save leaves at worst a damaged empty file, which is set aside.
    _setUpUnflushed = created;
    if (created && (result = sqlite3_exec(_database.get(), "PRAGMA synchronous=OFF;", nullptr, nullptr,
                                          nullptr)) != SQLITE_OK)
        return result;
    if ((result = sqlite3_exec(_database.get(), openScript, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return result;
    // SQLite falls back to reading alone when the file is write-protected.
    if (sqlite3_db_readonly(_database.get(), "main") != 0)
        return SQLITE_READONLY;
    if ((result = Prepare(_database.get(), upsertSql, _upsert)) != SQLITE_OK)
        return result;
    return Prepare(_database.get(), removeSql, _remove);
}

int SqlitePreferenceStore::LoadValues()
{
    _values.clear();
    _unloadable.clear();
    const SqliteStatement select = Prepare(_database.get(), "SELECT key, value FROM preferences;");
    if (!select)
        return sqlite3_errcode(_database.get());
    int step;
    bool keyless = false;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        // The table allows no row without a key: only damage makes one.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (!keyText)
        {
            keyless = true;
            continue;
        }
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (auto value = ReadValue(select.get()))
            _values.emplace(std::move(key), std::move(*value));
        else
            _unloadable.emplace(std::move(key), DescribeUnloadable(select.get()));
    }
    // The rows read before a failure are kept: a damaged file's readable values live on.
    if (step != SQLITE_DONE)
        return step;
    return keyless ? SQLITE_CORRUPT : SQLITE_OK;
}

void SqlitePreferenceStore::OpenForReading(int writableFailure)
{
    // A file that SQLite opened for reading only reports no error of its own.
    const std::string reason = _database && sqlite3_errcode(_database.get()) != SQLITE_OK
                                   ? ErrorText(_database.get())
                                   : sqlite3_errstr(writableFailure);
    if (TryOpenForReading(_path, SQLITE_OPEN_READONLY))
    {
        _access = Access::ReadOnly;
        Log::Error(fmt::format("[PreferenceStore] {0} cannot be written ({1}); its values were read and "
                               "each save tries again",
                               _path, reason));
        return;
    }
    const bool logUnread = HasLog(_path);
    if (TryOpenForReading(ImmutableUri(_path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
    {
        _access = logUnread ? Access::ReadOnlyForRun : Access::ReadOnly;
        Log::Error(logUnread
                       ? fmt::format("[PreferenceStore] {0} cannot be written ({1}) and its write-ahead "
                                     "log cannot be read; its older values were read and nothing is "
                                     "written to it until the game starts again",
                                     _path, reason)
                       : fmt::format("[PreferenceStore] {0} cannot be written ({1}); its values were "
                                     "read and each save tries again",
                                     _path, reason));
        return;
    }
    if (!Files::Exists(_path))
    {
        // Not even a fresh file can be made (a read-only folder): keep the game running on a store
        // that lives in memory only.
        Log::Error(
            fmt::format("[PreferenceStore] Could not create {0}: {1}; nothing will be saved", _path, reason));
        return OpenInMemory();
    }
    _access = Access::ReadOnlyForRun;
    Log::Error(fmt::format("[PreferenceStore] {0} can be neither written nor read ({1}); it is left as it is "
                           "and nothing is written to it until the game starts again",
                           _path, reason));
}

bool SqlitePreferenceStore::TryOpenForReading(const std::string& name, int flags)
{
    Close();
    if (OpenDatabase(name, flags | SQLITE_OPEN_NOMUTEX, _database) == SQLITE_OK && LoadValues() == SQLITE_OK)
        return true;
    Close();
    return false;
}

bool SqlitePreferenceStore::SetAside(const std::string& what)
{
    const std::string aside = FreeAsideName(_path);
    std::error_code error;
    std::filesystem::rename(_path, aside, error);
    if (error)
    {
        Log::Error(
            fmt::format("[PreferenceStore] {0} is {1} and could not be moved aside ({2}); it is left as "
                        "it is and nothing will be saved",
                        _path, what, error.message()));
        return false;
    }
    Log::Error(fmt::format(
        "[PreferenceStore] {0} is {1}; it was kept as {2} and replaced by {3}", _path, what, aside,
        _values.empty() ? "an empty store"
                        : fmt::format("a store of the {0} values that could be read", _values.size())));
    // The log and the shared-memory index belong to the file set aside.
    for (const char* suffix : {"-wal", "-shm"})
        if (std::filesystem::exists(_path + suffix, error))
            std::filesystem::rename(_path + suffix, aside + suffix, error);
    return true;
}

// Keeps the values read so far: the game plays on with them.
void SqlitePreferenceStore::OpenInMemory()
{
    _access = Access::Writable;
    OpenWritable(":memory:");
}

void SqlitePreferenceStore::Close()
{
    _upsert.reset();
    _remove.reset();
    _database.reset();
}

void SqlitePreferenceStore::DeleteKey(const std::string& key)
{
    if (_values.erase(key) + _unloadable.erase(key) == 0)
        return;
    _reported.erase(key);
    _changed.insert(key);
    ++_changeCount;
}

void SqlitePreferenceStore::ReportUnreadable(const std::string& key, const std::string& problem) const
{
    _checkBeforeWriting = true;
    if (_reported.insert(key).second)
        Log::Warning(fmt::format("[PreferenceStore] The stored value of \"{0}\" {1}", key, problem));
}

void SqlitePreferenceStore::ReportIfUnloadable(const std::string& key) const
{
    if (const auto stored = _unloadable.find(key); stored != _unloadable.end())
        ReportUnreadable(key,
                         fmt::format("is {0}, which no reader takes; the default is used", stored->second));
}

void SqlitePreferenceStore::ReportWrongKind(const std::string& key, const Value& held,
                                            const Value& wanted) const
{
    ReportUnreadable(key,
                     fmt::format("is {0}, not {1}; the default is used", Describe(held), KindName(wanted)));
}

bool SqlitePreferenceStore::WriteChange(const std::string& key)
{
    const auto found = _values.find(key);
    sqlite3_stmt* statement = found == _values.end() ? _remove.get() : _upsert.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (found != _values.end())
        BindValue(statement, found->second);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

bool SqlitePreferenceStore::WriteChanges()
{
    bool written = Execute(_database.get(), "BEGIN IMMEDIATE;");
    for (auto key = _changed.begin(); written && key != _changed.end(); ++key)
        written = WriteChange(*key);
    if (written && Execute(_database.get(), "COMMIT;"))
    {
        // Copying the log into the file flushes the file, and with it the set-up of a new one.
        if (std::exchange(_setUpUnflushed, false))
            Execute(_database.get(), "PRAGMA wal_checkpoint(FULL);");
        return true;
    }
    const std::string reason = ErrorText(_database.get());
    Execute(_database.get(), "ROLLBACK;");
    Log::Error(fmt::format(
        "[PreferenceStore] Could not save {0}: {1}; the changes are kept for the next save", _path, reason));
    return false;
}

void SqlitePreferenceStore::Save()
{
    if (_changed.empty())
        return;
    if (_access == Access::ReadOnlyForRun)
    {
        Log::Error(
            fmt::format("[PreferenceStore] Could not save {0}: it was opened without its newest values, "
                        "so nothing is written to it until the game starts again; the changes are kept",
                        _path));
        return;
    }
    if (_access == Access::ReadOnly && OpenWritable(_path) != SQLITE_OK)
    {
        Log::Error(
            fmt::format("[PreferenceStore] Could not save {0}: {1}; the changes are kept for the next save",
                        _path, ErrorText(_database.get())));
        Close();
        return;
    }
    _access = Access::Writable;
    if (std::exchange(_checkBeforeWriting, false) && IsDamage(CheckIntegrity(_database.get(), true)))
        ReplaceDamagedFile();
    if (WriteChanges())
        _changed.clear();
}

} // namespace Engine
