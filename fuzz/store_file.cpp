// store_file.cpp
// Fuzz target: the bytes of the preference store's file, opened in memory as the game's store (its
// opening, its checks and its readers, then a save), and every value it could read loaded by the game.
#include "engine/platform/SqlitePreferenceStore.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <string>
#include <variant>

namespace
{

// A database in memory that every connection of this process reaches under this name (SQLite's "memdb"
// files, shared when the name starts with a slash).
constexpr const char* StoreName = "/fuzzed-store";

// Opens a connection to `name` through SQLite's memory files.
sqlite3* OpenInMemory(const char* name)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(name, &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "memdb") == SQLITE_OK)
        return database;
    sqlite3_close(database);
    return nullptr;
}

// The input as the bytes of the database `keeper` holds: deserialized into a private database, then
// copied page by page (as they are, read by no b-tree) into the shared one.
bool LoadInput(sqlite3* keeper, const uint8_t* data, size_t size)
{
    sqlite3* bytes = OpenInMemory(":memory:");
    if (!bytes)
        return false;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size + 1));
    if (copy && size > 0)
        std::memcpy(copy, data, size);
    bool loaded = copy && sqlite3_deserialize(bytes, "main", copy, static_cast<sqlite3_int64>(size),
                                              static_cast<sqlite3_int64>(size + 1),
                                              SQLITE_DESERIALIZE_FREEONCLOSE |
                                                  SQLITE_DESERIALIZE_RESIZEABLE) == SQLITE_OK;
    if (sqlite3_backup* backup = loaded ? sqlite3_backup_init(keeper, "main", bytes, "main") : nullptr)
    {
        loaded = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(bytes);
    return loaded;
}

// Opens the input as the store, through the memory files while it opens, reads every value of every kind
// and saves. \returns every value the store could read.
std::map<std::string, Engine::PreferenceValue> OpenAndSave(const uint8_t* data, size_t size)
{
    sqlite3* keeper = OpenInMemory(StoreName);
    if (!keeper)
        return {};
    std::map<std::string, Engine::PreferenceValue> values;
    if (LoadInput(keeper, data, size))
    {
        sqlite3_vfs* const disk = sqlite3_vfs_find(nullptr);
        sqlite3_vfs_register(sqlite3_vfs_find("memdb"), 1);
        Engine::SqlitePreferenceStore store(StoreName);
        sqlite3_vfs_register(disk, 1);
        values = store.Values();
        for (const auto& [key, value] : values)
        {
            store.GetInt(key);
            store.GetFloat(key);
            store.GetString(key);
        }
        store.SetInt("saved", 1);
        store.Save();
    }
    sqlite3_close(keeper);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto values = OpenAndSave(data, size);
    Fuzz::RunGame(
        [&values](Engine::IPreferenceStore& store) {
            for (const auto& [key, value] : values)
                std::visit(
                    [&, &key = key](const auto& held) {
                        using Held = std::decay_t<decltype(held)>;
                        if constexpr (std::is_same_v<Held, int32_t>)
                            store.SetInt(key, held);
                        else if constexpr (std::is_same_v<Held, float>)
                            store.SetFloat(key, held);
                        else
                            store.SetString(key, held);
                    },
                    value);
        },
        [](Fuzz::Controllers& run) {
            run.Game.PlayCurrentCommonLevel();
            Fuzz::PlayCurrentLevel(run.Game);
        });
    return 0;
}
