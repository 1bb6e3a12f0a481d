// PreferenceStoreTests.cpp
// The SQLite preference store: kinds, durability, unreadable files, files that cannot be written,
// locks and crashes during a save.
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/SmallMount.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{

using Engine::LogLevel;
using Engine::SqlitePreferenceStore;

// Writes preferences through SQLite, then opens the file again to see what really reached the
// disk. A store answers reads from the values it holds, and Save commits them, so most tests close
// the store or open a second one before checking. Damage is made on the closed file, by other
// connections or by killed child processes. An unreadable file must be moved to a numbered name
// beside the original, while one that is merely locked or unwritable must stay where it is. The
// last tests reach the store through Preferences and depend on the static data path being set
// before the application is built.
TEST(PreferenceStore, ValuesSurviveClosingAndReopening)
{
    const EngineTests::TempFolder folder;
    // The nested folder does not exist yet; the store has to create it.
    const std::string path = folder / "nested/prefs.sqlite";
    {
        SqlitePreferenceStore store(path);
        store.SetInt("coins", -42);
        store.SetFloat("volume", 0.25f);
        store.SetString("name", "Åsa \xF0\x9F\x98\x80");
        store.SetString("empty", "");
        store.SetInt("gone", 7);
        store.Save();
        // The key is already in the file from the first save, so the deletion has to reach the
        // file and not just the values in memory.
        store.DeleteKey("gone");
        store.SetInt("coins", 100);
        store.Save();
        store.SetInt("unsaved", 1); // never saved: dropped, as after a crash
    }
    const SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 100);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("name"), "Åsa \xF0\x9F\x98\x80");
    // Asks for the key because GetString would give an empty text for a missing key as well.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(PreferenceStore, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault)
{
    const EngineTests::TempFolder folder;
    SqlitePreferenceStore store(folder / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("absent", 5), 5);
    EXPECT_EQ(store.GetString("absent", "x"), "x");
    store.SetInt("key", 3);
    // Kinds are not converted into each other: the whole number 3 is no float, so the caller's
    // default comes back.
    EXPECT_EQ(store.GetFloat("key", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("key", "d"), "d");
    // Setting a value of another kind replaces the old one, so the key no longer reads as a number
    // even though its text is a digit.
    store.SetString("key", "3");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "3");
    store.SetFloat("key", 2.0f); // a whole float stays a float across a reopen
    store.Save();
    const SqlitePreferenceStore reopened(folder / "prefs.sqlite");
    EXPECT_EQ(reopened.GetInt("key", -1), -1);
    EXPECT_EQ(reopened.GetFloat("key"), 2.0f);
}

// A real store of many keys whose second page is overwritten, as a failing disk would leave it.
std::string StoreWithADamagedPage()
{
    const EngineTests::TempFolder folder;
    {
        SqlitePreferenceStore store(folder / "prefs.sqlite");
        // 500 values of 40 bytes are 20000 bytes before any overhead, enough to reach well past
        // the second page.
        for (int key = 0; key < 500; ++key)
            store.SetString("key" + std::to_string(key), std::string(40, 'v'));
        store.Save();
    }
    std::string bytes = *Engine::Files::ReadAllText(folder / "prefs.sqlite");
    // Closing the last connection checkpoints the log into the main file.
    EXPECT_GT(bytes.size(), 8192u);
    // Covers bytes 4096 to 8191, the second page when pages are 4096 bytes. The header in the
    // first page stays valid, so the file still looks like a SQLite database and the damage shows
    // only when its content is checked.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xAA');
    return bytes;
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndReplaced)
{
    const std::string garbage = "this is not a store, just some words in a file\n";
    // The rows go from no database at all, through a valid signature with nonsense behind it, to a
    // real database with one ruined page. The length 16 keeps the zero byte that ends the
    // signature; a plain C string would stop before it.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"text", garbage},
                 {"truncated header", std::string("SQLite format 3\0", 16) + garbage},
                 {"damaged page", StoreWithADamagedPage()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EngineTests::TempFolder folder;
        const std::string path = folder / "prefs.sqlite";
        std::ofstream(path, std::ios::binary) << c.bytes;
        const Engine::LogCapture log;
        {
            SqlitePreferenceStore store(path);
            // The file is judged while the store is being opened, so the error is there before the
            // first read or write.
            EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
            EXPECT_TRUE(
                log.Contains(LogLevel::Error, "[PreferenceStore] " + path +
                                                  " is not a readable preference store; it was kept as " +
                                                  path + ".unreadable-1 and replaced by an empty store"));
            EXPECT_FALSE(store.HasKey("coins"));
            store.SetInt("coins", 9);
            store.Save();
        }
        // The file kept aside must be byte for byte what was found, without a repair attempt or a
        // write having touched it.
        EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-1"), c.bytes);
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 9);
        // Opening the replacement again adds no error, so the file was reported and replaced once.
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    }
}

TEST(PreferenceStore, ASecondUnreadableFileGetsANewName)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    // Takes the first name in advance. The store has to move on to number 2, because reusing
    // number 1 would destroy the older copy.
    std::ofstream(path + ".unreadable-1") << "older";
    std::ofstream(path) << "newer";
    const Engine::LogCapture log;
    const SqlitePreferenceStore store(path);
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-1"), "older");
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-2"), "newer");
}

bool SetAside(const std::string& path)
{
    // Looks at the entry itself without following links. A link to nothing that was moved aside
    // would count as absent if its target were looked up.
    return std::filesystem::exists(std::filesystem::symlink_status(path + ".unreadable-1"));
}

// Runs `sql` on the file at `path` as another program would.
void ExecuteOn(const std::string& path, const std::string& sql)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// A store of coins 6 and level 6 among fifty other keys, closed so that every page is in the file.
std::string SavedStore(const EngineTests::TempFolder& folder)
{
    const std::string path = folder / "prefs.sqlite";
    SqlitePreferenceStore store(path);
    store.SetInt("coins", 6);
    store.SetInt("level", 6);
    for (int key = 0; key < 50; ++key)
        store.SetString("key" + std::to_string(key), std::string(100, 'v'));
    store.Save();
    return path;
}

TEST(PreferenceStore, AFileCutShortIsKeptAsItWasAndItsValuesMoveToANewStore)
{
    const EngineTests::TempFolder folder;
    const std::string path = SavedStore(folder);
    std::string bytes = *Engine::Files::ReadAllText(path);
    // One missing byte leaves the last page incomplete while the pages before it are whole, so
    // nearly everything can still be read.
    bytes.pop_back();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const Engine::LogCapture log;
    {
        SqlitePreferenceStore store(path);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
        EXPECT_TRUE(Engine::Files::ReadAllText(path + ".unreadable-1") == bytes);
        store.SetInt("level", 7);
        store.Save();
    }
    // Checked again after a save and a close, since the new store must not go on writing to the
    // file it moved away.
    EXPECT_TRUE(Engine::Files::ReadAllText(path + ".unreadable-1") == bytes);
    const SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("level"), 7);
    int kept = 0; // at most the one value whose bytes were cut differs
    for (int key = 0; key < 50; ++key)
        kept += reopened.GetString("key" + std::to_string(key)) == std::string(100, 'v') ? 1 : 0;
    EXPECT_GE(kept, 49);
}

// The preferences of SavedStore with an index whose declared column is not the one it was built on: damage
// that only the full check sees.
std::string StoreWithDamageTheQuickCheckMisses(const EngineTests::TempFolder& folder)
{
    const std::string path = SavedStore(folder);
    // Builds the index on value, then rewrites its declaration to say key. The entries in the
    // index still hold values, so they no longer match what the schema promises. The quick check
    // does not compare an index with its table; the full check does. Changing sqlite_schema by
    // hand needs writable_schema.
    ExecuteOn(
        path,
        "CREATE INDEX byvalue ON preferences(value);"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_schema SET sql='CREATE INDEX byvalue ON preferences(key)' WHERE name='byvalue';");
    return path;
}

TEST(PreferenceStore, AValueThatFailsItsReaderHasTheFileCheckedInFullBeforeTheFirstWrite)
{
    // The intact round shows that a complaint about a value does not by itself move a good file
    // aside.
    for (const bool damaged : {false, true})
    {
        SCOPED_TRACE(damaged ? "damaged" : "intact");
        const EngineTests::TempFolder folder;
        const std::string path = damaged ? StoreWithDamageTheQuickCheckMisses(folder) : SavedStore(folder);
        const std::string before = *Engine::Files::ReadAllText(path);
        const Engine::LogCapture log;
        {
            SqlitePreferenceStore store(path);
            // Opening finds nothing wrong in either round, so what happens later comes from the
            // report.
            EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
            store.ReportUnreadable("level", "is 0, below 1; 1 is used");
            // The same complaint again must not add a second line.
            store.ReportUnreadable("level", "is 0, below 1; 1 is used");
            EXPECT_EQ(log.Count(LogLevel::Warning,
                                "[PreferenceStore] The stored value of \"level\" is 0, below 1; 1 is used"),
                      1);
            store.SetInt("coins", 7);
            // With a report pending, the full check has to come before this write. On the damaged
            // file it fails, so the write goes to a new store and the old file is moved away.
            store.Save();
            EXPECT_EQ(log.CountAt(LogLevel::Error), damaged ? 1 : 0);
            EXPECT_EQ(SetAside(path), damaged);
        }
        if (damaged)
        {
            // Equal bytes show that nothing was written to the damaged file before it was moved.
            EXPECT_TRUE(Engine::Files::ReadAllText(path + ".unreadable-1") == before);
        }
        const SqlitePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 7);
        // The report left the stored value alone, and the values already read moved to the new
        // store along with the changed one.
        EXPECT_EQ(reopened.GetInt("level"), 6);
        EXPECT_EQ(reopened.GetString("key49"), std::string(100, 'v'));
    }
}

TEST(PreferenceStore, AValueOfAnotherKindOrBeyondThirtyTwoBitsIsLoggedOnceWithItsKey)
{
    // The first text is an SQL literal placed in the UPDATE as it stands, the second the middle of
    // the expected warning. 1e300 is too large even for a float, so no reader takes it. 1e30 fits
    // in a float, whose limit is about 3.4e38, so the complaint there is just that it is not a
    // whole number.
    const struct
    {
        const char* stored;
        const char* logged;
    } cases[] = {
        {"9223372036854775807",
         "is the whole number 9223372036854775807, beyond 32 bits, which no reader takes"},
        {"1e300", "is the number 1e+300, beyond 32 bits, which no reader takes"},
        {"x'00ff'", "is a blob of 2 bytes, which no reader takes"},
        {"NULL", "is no value (NULL), which no reader takes"},
        {"1e30", "is the number 1e+30, not a whole number"},
        {"'lots'", "is the text \"lots\", not a whole number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const EngineTests::TempFolder folder;
        const std::string path = SavedStore(folder);
        ExecuteOn(path, fmt::format("UPDATE preferences SET value = {0} WHERE key = 'coins';", c.stored));
        const Engine::LogCapture log;
        SqlitePreferenceStore store(path);
        EXPECT_EQ(store.GetInt("coins", 1000), 1000);
        // The second read gets the default again but must not log again.
        EXPECT_EQ(store.GetInt("coins", 1000), 1000);
        ASSERT_EQ(log.CountAt(LogLevel::Warning), 1);
        EXPECT_EQ(log.Entries()[0].Message,
                  fmt::format("[PreferenceStore] The stored value of \"coins\" {0}; the default is used",
                              c.logged));
        store.SetInt("coins", 5); // a new value is written over it, as over any other
        store.Save();
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 5);
        // A value of the wrong kind is no damage to the file, so the file stays in place.
        EXPECT_FALSE(SetAside(path));
    }
}

TEST(PreferenceStore, AFolderOrALinkToNothingAtThePathIsMovedAsideAndANewStoreSaves)
{
    const EngineTests::TempFolder folder;
    const std::string target = SavedStore(folder);
    const struct
    {
        // Also the wording expected in the log message below, so it has to match what the store
        // calls the thing it found.
        const char* name;
        std::function<void(const std::string&)> make;
        bool setAside;
    } cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, true},
        {"a link to nothing",
         [&](const std::string& path) { std::filesystem::create_symlink(folder / "absent", path); }, true},
        {"not a file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, true},
        {"a link to a store", [&](const std::string& path) { std::filesystem::create_symlink(target, path); },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EngineTests::TempFolder data;
        const std::string path = data / "prefs.sqlite";
        c.make(path);
        const Engine::LogCapture log;
        {
            SqlitePreferenceStore store(path);
            // A replaced path starts empty and reads as 0; the link to a real store is followed
            // and reads the 6 saved there.
            EXPECT_EQ(store.GetInt("coins"), c.setAside ? 0 : 6);
            store.SetInt("coins", 9);
            store.Save();
        }
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 9);
        // The link that works stays a link, and the 9 is saved through it.
        EXPECT_EQ(SetAside(path), c.setAside);
        EXPECT_EQ(log.CountAt(LogLevel::Error), c.setAside ? 1 : 0);
        if (c.setAside)
        {
            EXPECT_TRUE(
                log.Contains(LogLevel::Error, fmt::format("[PreferenceStore] {0} is {1}; it was kept as "
                                                          "{0}.unreadable-1 and replaced by an empty store",
                                                          path, c.name)));
        }
    }
}

// A store saved with coins 1 and then, by a process that died before closing it, with coins 2:
// the newer value lives only in the write-ahead log.
void SaveWithTheNewestValueInTheLog(const std::string& path)
{
    {
        SqlitePreferenceStore store(path);
        store.SetInt("coins", 1);
        store.Save();
    }
    // A child process does the second save, because closing a store inside the test would fold the
    // log into the main file.
    const pid_t writer = fork();
    if (writer == 0)
    {
        auto* store = new SqlitePreferenceStore(path); // never closed, as after a crash
        store->SetInt("coins", 2);
        store->Save();
        // Leaves without running destructors, so the connection is not closed and the log stays
        // beside the file. It also keeps the child from running the rest of the test program.
        _exit(0);
    }
    // Once the child has ended, its locks and open files are gone and the caller can work on the
    // folder.
    waitpid(writer, nullptr, 0);
}

TEST(PreferenceStore, AnIntactStoreThatCannotBeWrittenIsReadAndNeverSetAside)
{
    using EngineTests::SmallMount;
    // The store closes at the end of the lambda, so the value is in the main file and not just in
    // the log.
    const auto saveCoins = [](const std::string& path) {
        SqlitePreferenceStore store(path);
        store.SetInt("coins", 1234);
        store.Save();
    };
    // A row saves a store, harms the disk before the store is opened again, and heals it after two
    // failed saves. The numbers are the coins read while the disk is harmed and the coins found by
    // a fresh store at the end.
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> save;
        std::function<void(SmallMount&, const std::string&)> harm;
        std::function<void(SmallMount&)> heal;
        int32_t coinsRead;
        // Saves resume once the disk heals; a store read without its newest values never writes.
        bool savesResume;
        int32_t coinsAfterRestart;
    } cases[] = {
        {"full disk", saveCoins, [](SmallMount& mount, const std::string&) { mount.Fill(); },
         [](SmallMount& mount) { mount.Free(); }, 1234, true, 5},
        {"read-only folder", saveCoins,
         [](SmallMount& mount, const std::string&) { ASSERT_TRUE(mount.SetReadOnly(true)); },
         [](SmallMount& mount) { ASSERT_TRUE(mount.SetReadOnly(false)); }, 1234, true, 5},
        {"read-only folder, its log readable", SaveWithTheNewestValueInTheLog,
         [](SmallMount& mount, const std::string&) { ASSERT_TRUE(mount.SetReadOnly(true)); },
         [](SmallMount& mount) { ASSERT_TRUE(mount.SetReadOnly(false)); }, 2, true, 5},
        {"read-only folder, its log unreadable", SaveWithTheNewestValueInTheLog,
         [](SmallMount& mount, const std::string& path) {
             // Without its shared-memory index a log cannot be read from a read-only folder.
             std::remove((path + "-shm").c_str());
             // The store now sees the main file's 1 while the log holds 2. Saving 5 over that
             // would lose a value it has not read, so saves keep failing even after the disk
             // heals, and the next opening finds the 2.
             ASSERT_TRUE(mount.SetReadOnly(true));
         },
         [](SmallMount& mount) { ASSERT_TRUE(mount.SetReadOnly(false)); }, 1, false, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SmallMount mount(1 << 20);
        // Skips the test with the reason where the small disk cannot be mounted, since that says
        // nothing about the store.
        if (!mount.Mounted())
            GTEST_SKIP() << mount.Refusal();
        const std::string path = mount / "prefs.sqlite";
        c.save(path);
        c.harm(mount, path);
        const Engine::LogCapture log;
        {
            SqlitePreferenceStore store(path);
            EXPECT_EQ(store.GetInt("coins"), c.coinsRead);
            EXPECT_LE(log.CountAt(LogLevel::Error), 1);
            store.SetInt("coins", 5);
            // Opening may have logged a line or not, depending on the harm, so the failed saves
            // are counted from here.
            const int before = log.CountAt(LogLevel::Error);
            store.Save();
            store.Save();
            EXPECT_EQ(log.CountAt(LogLevel::Error), before + 2) << "one line for each failed save";
            // A failed save does not undo the change in memory.
            EXPECT_EQ(store.GetInt("coins"), 5);
            c.heal(mount);
            // Nothing is set again before this save. The 5 can reach the disk only if the failed
            // saves kept it pending.
            store.Save();
            // A save that works adds no line and leaves the count at 2; one that is still refused
            // adds a third.
            EXPECT_EQ(log.CountAt(LogLevel::Error), before + (c.savesResume ? 2 : 3));
        }
        EXPECT_FALSE(SetAside(path));
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), c.coinsAfterRestart);
    }
}

// Another connection that keeps the store's file to itself, as a second instance or a backup would.
class ExclusiveLock final
{
public:
    explicit ExclusiveLock(const std::string& path)
    {
        sqlite3* opened = nullptr;
        sqlite3_open(path.c_str(), &opened);
        // Handed over whatever the result, because sqlite3_open can give out a handle that needs
        // closing even when it fails.
        _database.reset(opened);
        // Exclusive mode keeps a lock after the transaction that took it, so there has to be a
        // write to take it. The row it inserts later shows whether a store read the file after
        // this commit.
        sqlite3_exec(_database.get(),
                     "PRAGMA locking_mode=EXCLUSIVE; INSERT OR REPLACE INTO preferences VALUES('other', 1);",
                     nullptr, nullptr, nullptr);
    }
    // Closing the connection lets go of the lock.
    void Release() { _database.reset(); }

private:
    Engine::SqliteDatabase _database;
};

TEST(PreferenceStore, AStoreLockedByAnotherConnectionIsWaitedForAndNeverSetAside)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    {
        SqlitePreferenceStore store(path);
        store.SetInt("coins", 1234);
        store.Save();
    }
    {
        ExclusiveLock lock(path);
        // Frees the file after 200 milliseconds, while the store below is being opened. Opening
        // has to wait for the lock instead of reporting an error.
        std::thread releaser([&lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            lock.Release();
        });
        const Engine::LogCapture log;
        const SqlitePreferenceStore store(path);
        // The thread holds a reference to the lock, so it has to finish before the lock goes out
        // of scope.
        releaser.join();
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        EXPECT_EQ(store.GetInt("coins"), 1234);
        // This row came from the other connection, so the store read the file as that connection
        // left it.
        EXPECT_EQ(store.GetInt("other"), 1);
    }
    {
        // Held for good: whatever could be read stays in memory and nothing is written over the
        // other connection's newer values.
        const ExclusiveLock lock(path);
        const Engine::LogCapture log;
        // Declared after the lock and so destroyed before it; closing the store also happens while
        // the file is locked.
        SqlitePreferenceStore store(path);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
        store.SetInt("coins", 5);
        store.Save();
        // One line for the opening and one for the save that could not be done.
        EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
    }
    EXPECT_FALSE(SetAside(path));
    const SqlitePreferenceStore reopened(path);
    // Still 1234: the 5 was not written, neither by the save nor when the store closed.
    EXPECT_EQ(reopened.GetInt("coins"), 1234);
    EXPECT_EQ(reopened.GetInt("other"), 1);
}

// SQLite asks the authorizer about a statement while compiling it, never while running it, so the
// inserts it hears of are the insert statements prepared.
int insertsPrepared = 0;

// Counts inserts into the preferences table and passes over those into other tables, such as
// SQLite's own schema.
int CountInserts(void*, int action, const char* table, const char*, const char*, const char*)
{
    // The action is tested first because the table name may be null for other actions, and a
    // string_view cannot be made from null.
    if (action == SQLITE_INSERT && std::string_view(table) == "preferences")
        ++insertsPrepared;
    // Allows the statement; another answer would keep it from being compiled or change what it
    // reads.
    return SQLITE_OK;
}

// SQLite calls this for each connection opened while it is registered, which gives the test a hook
// into a connection that the store keeps to itself.
int WatchPreparedStatements(sqlite3* database, char**, const sqlite3_api_routines*)
{
    sqlite3_set_authorizer(database, &CountInserts, nullptr);
    return SQLITE_OK;
}

TEST(PreferenceStore, SavesReuseThePreparedStatements)
{
    const EngineTests::TempFolder folder;
    // SQLite takes the entry point as a function without arguments but calls it with three, so the
    // cast is part of its interface.
    const auto watch = reinterpret_cast<void (*)()>(&WatchPreparedStatements);
    sqlite3_auto_extension(watch);
    insertsPrepared = 0;
    {
        SqlitePreferenceStore store(folder / "prefs.sqlite");
        for (int save = 0; save < 3; ++save)
        {
            for (int key = 0; key < 10; ++key)
                store.SetInt("key" + std::to_string(key), save);
            store.Save();
        }
    }
    // Registration holds for the whole process. It ends here so that the store opened below and
    // those of later tests are not watched.
    sqlite3_cancel_auto_extension(watch);
    // Three saves of ten keys run 30 inserts, all from the one statement compiled at first.
    EXPECT_EQ(insertsPrepared, 1);
    EXPECT_EQ(SqlitePreferenceStore(folder / "prefs.sqlite").GetInt("key9"), 2);
}

// A writer saves generation after generation of ten keys of all three kinds; it is killed at a
// random moment. The reopened store must hold exactly one whole generation.
void WriteGenerationsForever(const std::string& path)
{
    SqlitePreferenceStore store(path);
    // The loop has no end; the process leaves it by being killed.
    for (int32_t generation = 1;; ++generation)
    {
        for (int key = 0; key < 8; ++key)
            store.SetInt("int" + std::to_string(key), generation);
        store.SetFloat("float", static_cast<float>(generation));
        store.SetString("string", "generation " + std::to_string(generation) + std::string(200, '.'));
        // The ten values of a generation go into one save, which is the unit that has to arrive
        // whole or not at all.
        store.Save();
    }
}

void ExpectOneWholeGeneration(const SqlitePreferenceStore& store)
{
    // The first key says which generation the others must belong to. Zero means that no save was
    // finished, and then the other keys must be missing too and read as their defaults.
    const int32_t generation = store.GetInt("int0", 0);
    for (int key = 1; key < 8; ++key)
        ASSERT_EQ(store.GetInt("int" + std::to_string(key), 0), generation);
    // A float holds whole numbers exactly up to 16777216, so equality is a fair test for the few
    // generations a writer has time for.
    ASSERT_EQ(store.GetFloat("float", 0), static_cast<float>(generation));
    const std::string expected =
        generation == 0 ? "" : "generation " + std::to_string(generation) + std::string(200, '.');
    ASSERT_EQ(store.GetString("string", ""), expected);
}

TEST(PreferenceStore, AWriterKilledAtAnyMomentLeavesOneWholeSave)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    // The fixed seed repeats the same delays, though the point a writer has reached by then still
    // varies.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int32_t lastGeneration = 0;
    // The runs share one file, so each writer has to open what the killed one before it left
    // behind.
    for (int run = 0; run < 40; ++run)
    {
        SCOPED_TRACE(run);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
        {
            WriteGenerationsForever(path);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        // Confirms that a signal ended the writer, not a return from its loop.
        ASSERT_TRUE(WIFSIGNALED(status));

        const Engine::LogCapture log;
        const SqlitePreferenceStore store(path);
        // Picking up the log of a killed writer is ordinary recovery and must not be reported as a
        // broken file.
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        ExpectOneWholeGeneration(store);
        // Each writer starts over from generation 1, so only a whole generation is proof here.
        lastGeneration = std::max(lastGeneration, store.GetInt("int0", 0));
    }
    EXPECT_GT(lastGeneration, 1); // the writers did get saves done before being killed
}

// Counts the flushes to the disk of every file SQLite opens while it is installed as the default VFS.
class SyncCounter
{
public:
    // Copies the default VFS, changes its name, file size and open function, and registers the
    // copy as the new default. Stores opened from then on go through it. Open files refer to this
    // object, so they have to be closed before it is destroyed.
    SyncCounter()
    {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "sync-counter";
        // SQLite allocates this many bytes for each open file. The extra room behind the real
        // file's part holds its Methods.
        _vfs.szOsFile = _real->szOsFile + static_cast<int>(sizeof(Methods));
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~SyncCounter()
    {
        sqlite3_vfs_unregister(&_vfs);
        // Registering the real VFS again makes it the default, as it was before.
        sqlite3_vfs_register(_real, 1);
    }
    // Returns the flushes since the last call and starts again from zero, so each check covers
    // just the step before it.
    int Take() { return std::exchange(_syncs, 0); }

private:
    // Follows the real file in the one allocation SQLite makes for both.
    struct Methods
    {
        sqlite3_io_methods Counting;
        const sqlite3_io_methods* Real;
        SyncCounter* Counter;
    };

    // Finds the extra block by stepping over the real file's bytes, the same layout that the
    // enlarged szOsFile asked for.
    static Methods& MethodsOf(sqlite3_file* file, const sqlite3_vfs* real)
    {
        return *reinterpret_cast<Methods*>(reinterpret_cast<char*>(file) + real->szOsFile);
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        // The real function gets its own VFS, since it may rely on data belonging to that one.
        const int result = self->_real->xOpen(self->_real, name, file, flags, outFlags);
        // Without a method table there is no open file to wrap, so the result is passed on as it
        // is.
        if (result != SQLITE_OK || !file->pMethods)
            return result;
        Methods& methods = MethodsOf(file, self->_real);
        methods.Real = file->pMethods;
        methods.Counter = self;
        // Copies the table because the original is constant and may serve other files too. Just
        // the flush is replaced; the other calls go straight to the real functions, which find
        // their file at the start of the allocation as they expect.
        methods.Counting = *file->pMethods;
        methods.Counting.xSync = [](sqlite3_file* synced, int syncFlags) {
            // The counting methods stand first in Methods: from them to the rest of it.
            auto& own = *reinterpret_cast<const Methods*>(synced->pMethods);
            ++own.Counter->_syncs;
            // The real flush is still done, so counting does not change what reaches the disk.
            return own.Real->xSync(synced, syncFlags);
        };
        // The table lies in the file's own allocation and therefore lasts as long as the file
        // does.
        file->pMethods = &methods.Counting;
        return result;
    }

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs{};
    int _syncs = 0;
};

TEST(PreferenceStore, OnlySavesWaitForTheDiskAndANewFileIsSetUpWithoutWaiting)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    SyncCounter syncs;
    // The first round creates the file and the second opens it again; neither may flush before the
    // first save.
    for (const bool created : {true, false})
    {
        SCOPED_TRACE(created ? "a new file" : "the file again");
        {
            SqlitePreferenceStore store(path);
            EXPECT_EQ(syncs.Take(), 0);
            // A different value in each round gives the second save something to write.
            store.SetInt("coins", created ? 1 : 2);
            store.Save();
            EXPECT_GT(syncs.Take(), 0); // synchronous=FULL, as the saves always were
        }
        syncs.Take(); // closing folds the write-ahead log into the file
    }
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 2);
}

TEST(Preferences, TheApplicationSavesTheStoreAtPauseAndQuit)
{
    const EngineTests::TempFolder folder;
    // The path is static and the store is opened by the application, so it has to be set first. It
    // is reset at the end so that later tests do not find a folder that is gone.
    Engine::PersistentData::SetPath(folder.Path());
    {
        Engine::Application application;
        Engine::IPreferenceStore& store = Engine::Preferences::Current();
        // The static access and the application's service must lead to the same store, or the
        // saves below would write another store's values.
        EXPECT_EQ(&store, &application.GetService<Engine::Preferences>().Store());
        store.SetInt("paused", 1);
        application.Pause(true);
        // Opens the file a second time while the application still has it open, so a value found
        // here was committed and not merely held in memory.
        EXPECT_EQ(SqlitePreferenceStore(folder / "preferences.sqlite").GetInt("paused"), 1);
        application.Pause(false);
        store.SetInt("quit", 2);
        application.Quit();
        EXPECT_EQ(SqlitePreferenceStore(folder / "preferences.sqlite").GetInt("quit"), 2);
    }
    Engine::PersistentData::SetPath({});
}

TEST(Preferences, AValueWrittenBetweenSavePointsIsSavedAFewFramesLaterInOneCommit)
{
    const EngineTests::TempFolder folder;
    Engine::PersistentData::SetPath(folder.Path());
    {
        Engine::Application application;
        Engine::IPreferenceStore& store = Engine::Preferences::Current();
        // Opens a fresh store at each call and so sees committed values alone.
        const auto onDisk = [&](const char* key) {
            return SqlitePreferenceStore(folder / "preferences.sqlite").GetInt(key);
        };
        store.SetInt("consent", 1);
        application.RunFrames(1);
        store.SetInt("sound", 1);
        // Together with the frame above, this makes one frame less than FramesBeforeSaving since
        // consent was set, so nothing may be on disk yet. One more frame completes the wait. The
        // write to sound in between must not start the wait again, and it goes out in the same
        // save.
        application.RunFrames(Engine::Preferences::FramesBeforeSaving - 2);
        EXPECT_EQ(onDisk("consent"), 0);
        application.RunFrames(1);
        EXPECT_EQ(onDisk("consent"), 1);
        EXPECT_EQ(onDisk("sound"), 1);
    }
    Engine::PersistentData::SetPath({});
}

TEST(Preferences, ADataFolderThatIsAFileIsReportedOnce)
{
    const EngineTests::TempFolder folder;
    // Puts a file where the data folder belongs, so the folder cannot be created.
    std::ofstream(folder / "data") << "not a folder";
    Engine::PersistentData::SetPath(folder / "data");
    const Engine::LogCapture log;
    {
        Engine::Application application;
        // Looks the path up nine times, then gives a changed value ample frames to be saved and
        // quits. All of that may add up to a single line about the folder.
        for (int lookUp = 0; lookUp < 9; ++lookUp)
            Engine::PersistentData::Path();
        Engine::Preferences::Current().SetInt("coins", 3);
        application.RunFrames(Engine::Preferences::FramesBeforeSaving * 4);
        application.Quit();
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "[PersistentData] The data folder " + folder / "data" +
                                             " is a file, not a folder; nothing is saved or downloaded until "
                                             "it is moved away"),
              1);
    Engine::PersistentData::SetPath({});
}

TEST(Preferences, AReadOnlyDataFolderStillLoadsTheSave)
{
    EngineTests::SmallMount mount(1 << 20);
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Refusal();
    Engine::PersistentData::SetPath(mount / "data");
    {
        Engine::Application application;
        Engine::Preferences::Current().SetInt("level", 12);
        // Quitting saves the level before the disk becomes read-only, so there is something to
        // load in the second half.
        application.Quit();
    }
    ASSERT_TRUE(mount.SetReadOnly(true));
    {
        const Engine::LogCapture log;
        Engine::Application application;
        Engine::IPreferenceStore& store = Engine::Preferences::Current();
        EXPECT_EQ(store.GetInt("level"), 12);
        store.SetInt("level", 13); // still playable: the change lives on in memory
        // Pausing tries to save, which fails on the read-only disk; the value in memory must
        // survive that.
        application.Pause(true);
        EXPECT_EQ(store.GetInt("level"), 13);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 2); // the opening and the failed save
        application.Quit();
    }
    Engine::PersistentData::SetPath({});
}

} // namespace
