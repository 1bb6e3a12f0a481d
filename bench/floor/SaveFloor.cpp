// SaveFloor.cpp
// The floor of the preference save: ten changed rows written with SQLite alone, through one prepared
// statement in one transaction, on the store's journal (write-ahead log) and at the sync level named.
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace
{

void BareTransactionOf10Rows(benchmark::State& state, const char* synchronous)
{
    const EngineTests::TempFolder folder;
    sqlite3* database = nullptr;
    sqlite3_open((folder / "bare.sqlite").c_str(), &database);
    const std::string setUp =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
        "; CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    sqlite3_exec(database, setUp.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // The table must exist by now, since preparing resolves its name and columns.
    sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2);", -1,
                       &upsert, nullptr);
    // The keys outlive every step, as SQLITE_STATIC demands: SQLite keeps the pointer and makes no
    // copy.
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back("en-gamesave-key" + std::to_string(i));
    int value = 0;
    for (auto _ : state)
    {
        // A new number each pass gives all ten rows a changed value.
        ++value;
        // Without the explicit transaction each step would commit on its own, ten commits in place
        // of one.
        sqlite3_exec(database, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        for (const auto& key : keys)
        {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, value);
            sqlite3_step(upsert);
            // A stepped statement must be reset before it can take new bindings.
            sqlite3_reset(upsert);
        }
        if (sqlite3_exec(database, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(database));
    }
    // The statement goes first, because sqlite3_close refuses to close while one is left.
    sqlite3_finalize(upsert);
    sqlite3_close(database);
}
BENCHMARK_CAPTURE(BareTransactionOf10Rows, Full, "FULL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareTransactionOf10Rows, Normal, "NORMAL")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
