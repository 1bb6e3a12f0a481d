// PreferenceStoreTests.cpp
// The SQLite preference store: kinds, durability, unreadable files and crashes during a save.
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Engine::LogLevel;
using Engine::SqlitePreferenceStore;

TEST(PreferenceStore, ValuesSurviveClosingAndReopening)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "nested/prefs.sqlite";
    {
        SqlitePreferenceStore store(path);
        store.SetInt("coins", -42);
        store.SetFloat("volume", 0.25f);
        store.SetString("name", "Åsa \xF0\x9F\x98\x80");
        store.SetString("empty", "");
        store.SetInt("gone", 7);
        store.Save();
        store.DeleteKey("gone");
        store.SetInt("coins", 100);
        store.Save();
        store.SetInt("unsaved", 1); // never saved: dropped, as after a crash
    }
    const SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 100);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("name"), "Åsa \xF0\x9F\x98\x80");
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
    EXPECT_EQ(store.GetFloat("key", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("key", "d"), "d");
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
        for (int key = 0; key < 500; ++key)
            store.SetString("key" + std::to_string(key), std::string(40, 'v'));
        store.Save();
    }
    std::string bytes = *Engine::Files::ReadAllText(folder / "prefs.sqlite");
    // Closing the last connection checkpoints the log into the main file.
    EXPECT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xAA');
    return bytes;
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndReplaced)
{
    const std::string garbage = "this is not a store, just some words in a file\n";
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
            EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error,
                                     "[PreferenceStore] " + path + " is not a readable preference store; it was kept as " +
                                         path + ".unreadable-1 and replaced by an empty store"));
            EXPECT_FALSE(store.HasKey("coins"));
            store.SetInt("coins", 9);
            store.Save();
        }
        EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-1"), c.bytes);
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 9);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    }
}

TEST(PreferenceStore, ASecondUnreadableFileGetsANewName)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    std::ofstream(path + ".unreadable-1") << "older";
    std::ofstream(path) << "newer";
    const Engine::LogCapture log;
    const SqlitePreferenceStore store(path);
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-1"), "older");
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".unreadable-2"), "newer");
}

// A writer saves generation after generation of ten keys of all three kinds; it is killed at a
// random moment. The reopened store must hold exactly one whole generation.
void WriteGenerationsForever(const std::string& path)
{
    SqlitePreferenceStore store(path);
    for (int32_t generation = 1;; ++generation)
    {
        for (int key = 0; key < 8; ++key)
            store.SetInt("int" + std::to_string(key), generation);
        store.SetFloat("float", static_cast<float>(generation));
        store.SetString("string", "generation " + std::to_string(generation) + std::string(200, '.'));
        store.Save();
    }
}

void ExpectOneWholeGeneration(const SqlitePreferenceStore& store)
{
    const int32_t generation = store.GetInt("int0", 0);
    for (int key = 1; key < 8; ++key)
        ASSERT_EQ(store.GetInt("int" + std::to_string(key), 0), generation);
    ASSERT_EQ(store.GetFloat("float", 0), static_cast<float>(generation));
    const std::string expected =
        generation == 0 ? "" : "generation " + std::to_string(generation) + std::string(200, '.');
    ASSERT_EQ(store.GetString("string", ""), expected);
}

TEST(PreferenceStore, AWriterKilledAtAnyMomentLeavesOneWholeSave)
{
    const EngineTests::TempFolder folder;
    const std::string path = folder / "prefs.sqlite";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int32_t lastGeneration = 0;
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
        ASSERT_TRUE(WIFSIGNALED(status));

        const Engine::LogCapture log;
        const SqlitePreferenceStore store(path);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        ExpectOneWholeGeneration(store);
        // Each writer starts over from generation 1, so only a whole generation is proof here.
        lastGeneration = std::max(lastGeneration, store.GetInt("int0", 0));
    }
    EXPECT_GT(lastGeneration, 1); // the writers did get saves done before being killed
}

TEST(Preferences, TheApplicationSavesTheStoreAtPauseAndQuit)
{
    const EngineTests::TempFolder folder;
    Engine::PersistentData::SetPath(folder.Path());
    {
        Engine::Application application;
        Engine::IPreferenceStore& store = Engine::Preferences::Current();
        EXPECT_EQ(&store, &application.GetService<Engine::Preferences>().Store());
        store.SetInt("paused", 1);
        application.Pause(true);
        EXPECT_EQ(SqlitePreferenceStore(folder / "preferences.sqlite").GetInt("paused"), 1);
        application.Pause(false);
        store.SetInt("quit", 2);
        application.Quit();
        EXPECT_EQ(SqlitePreferenceStore(folder / "preferences.sqlite").GetInt("quit"), 2);
    }
    Engine::PersistentData::SetPath({});
}

} // namespace
