// ContentRun.h
// The game's controllers, built by the game's builder, over a test's data folder with the fake
// wall clock, and published content trees for them to download from.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentController.h"
#include "game/content/RemoteContentRepository.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ContentTests
{

using Engine::DateTime;
using Engine::LogLevel;
using VantorelLab::GameController;
using VantorelLab::LevelRepository;
using VantorelLab::RemoteContentController;
using VantorelLab::RemoteContentRepository;

// Published trees start at the next number, and the tests' literal totals rest on this value:
// after four downloads the catalogue holds 300 + 4 = 304 levels.
inline constexpr int PackedLevels = 300;
// Nine in the morning, not midnight, so a test that compares days has to take `Date()` first.
inline const DateTime ClockStart(2026, 3, 7, 9, 0, 0);

// The braces of the JSON are doubled because fmt reads single ones as fields. Passing another
// language, such as "de", gives well-formed data with no English words.
inline std::string LevelJson(int number, const std::string& language = "en")
{
    return fmt::format(
        R"({{"number": {0}, "languages": [{{"code": "{1}", "words": [)"
        R"({{"value": "SUN", "letters": "SUNTRA"}}, {{"value": "SEA", "letters": "SEAKOP"}}]}}]}})",
        number, language);
}

// A packed resources folder of `count` levels, written once for the whole test program.
inline const std::string& PackedResources(int count = PackedLevels)
{
    // Static, so a folder outlives the runs that read it. References into a `std::map` stay valid
    // when another count adds an entry, so the path returned earlier can still be used.
    static std::map<int, EngineTests::TempFolder> folders;
    if (const auto found = folders.find(count); found != folders.end())
        return found->second.Path();
    // `operator[]` builds the temporary folder in place as the entry for this count, and the next
    // call with the same count finds it above.
    const EngineTests::TempFolder& folder = folders[count];
    std::filesystem::create_directories(folder / "Levels");
    // Names the packed files, one path to a line, relative to the folder. It is closed when the
    // function returns, so the caller sees it complete.
    std::ofstream index(folder / Engine::Resources::IndexFileName);
    for (int n = 1; n <= count; ++n)
    {
        // The temporary stream closes at the end of the statement, so each level is fully written
        // before the next one starts.
        std::ofstream(folder / ("Levels/" + std::to_string(n) + ".json")) << LevelJson(n);
        index << "Levels/" << n << ".json\n";
    }
    return folder.Path();
}

inline const std::string& Photo()
{
    // Read once and kept, because a tree writes the same bytes for each remote level and each day:
    // a tree up to 450 takes 150 + 30 copies.
    static const std::string bytes =
        *Engine::Files::ReadAllText(WORDFRAME_SOURCE_DIR "/content-src/levels/photos/41.jpg");
    return bytes;
}

inline void WriteFile(const std::string& path, const std::string& content)
{
    // Makes the folders first, since opening a stream creates the file but not its parents.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary keeps the bytes as given on platforms that would translate line ends, which matters
    // for photos and for contents with "\r\n". An existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

// A published content tree: the master file, remote levels 301 up to its maximum, and a daily
// challenge for each of the thirty days from the clock's start.
class ContentTree final
{
public:
    // A maximum of 300 or less publishes no common level, because the first loop then has nothing
    // to do; the daily challenges are published in any case.
    explicit ContentTree(int maxLevel)
    {
        Write("tarnisk/levels/max_level", std::to_string(maxLevel) + "\n");
        for (int n = PackedLevels + 1; n <= maxLevel; ++n)
        {
            Write(DataPath(n), LevelJson(n));
            Write(PhotoPath(n), Photo());
        }
        for (int day = 0; day < 30; ++day)
        {
            // The name comes from the repository's own key function, so that files published here
            // match the names the downloads ask for.
            const std::string key = LevelRepository::GetDailyChallengeDownloadKey(ClockStart.AddDays(day));
            // The level number tells the days apart: the start day's challenge is 1000, the next
            // day's 1001.
            Write("tarnisk/dailychallenge/data/" + key + ".json", LevelJson(1000 + day));
            Write("tarnisk/dailychallenge/img/" + key + ".jpg", Photo());
        }
    }

    static std::string DataPath(int n) { return fmt::format("tarnisk/levels/data/{0}.json", n); }
    static std::string PhotoPath(int n) { return fmt::format("tarnisk/levels/img/{0}.jpg", n); }

    // Const because only the disk changes. A test can hold a const tree and still replace or
    // remove a file between two downloads while a server is serving it.
    void Write(const std::string& path, const std::string& content) const
    {
        WriteFile(_folder / path, content);
    }
    void Remove(const std::string& path) const { std::filesystem::remove(_folder / path); }
    const std::string& Path() const { return _folder.Path(); }

private:
    EngineTests::TempFolder _folder;
};

// Tests fill this with designated initialisers, which must name the fields in the order they are
// declared here.
struct Setup
{
    // Written to the preferences in each run, the default included, so a second run over the same
    // folder starts at this level and not at the one saved before.
    int CurrentLevelNumber = 1;
    // Counted from the player's level: on level 250 the last one fetched is 350. A negative value
    // lifts the limit.
    int MaxCommonLevelsToDownload = 100;
    // The window includes today, so seven reaches six days ahead.
    uint32_t MaxDailyChallengeLevelsToDownload = 7;
    /** Off: only the master file check runs by itself (at once); the test calls the rest. */
    bool Timers = false;
    // Runs while the preferences are prepared, before the controllers start, so that they load
    // what it stored.
    std::function<void(RemoteContentRepository&)> Stored = nullptr;
    DateTime Clock = ClockStart;
    /** The packed resources; empty: `PackedResources()`. */
    std::string Resources{};
    /** Changes the remote content controller's timers before it starts. */
    std::function<void(RemoteContentController&)> Tune = nullptr;
};

// One run of the game's controllers, built by the game's builder without the interface, over a
// data folder that outlives it.
class GameRun final
{
public:
    // `data` is only referred to, so it must live longer than the run. Two runs may use one folder
    // in turn to test what was saved.
    GameRun(const EngineTests::TempFolder& data, const std::string& baseUrl, const Setup& setup = {})
        : _game(data.Path(), Options(baseUrl, setup)), Remote(_game.Remote), Game(_game.Game),
          Daily(_game.Daily)
    {
    }

    Engine::Application& App() { return _game.App(); }
    /** The run ends as a killed process would, without the quit and its save. */
    void Die() { _game.QuitsAtEnd = false; }

    // Runs frames until `done`, or fails after about twenty seconds of real time.
    void RunUntil(const std::function<bool()>& done)
    {
        // Real time, not the fake clock, which a test may leave standing still while a download
        // goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            const auto start = std::chrono::steady_clock::now();
            _game.Frame();
            LongestFrame = std::max(LongestFrame, std::chrono::steady_clock::now() - start);
            // Gives the server and download threads time to work between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // `done` is asked once more here, so it must be repeatable. A failed assertion leaves only
        // this function, and the calling test goes on.
        ASSERT_TRUE(done());
    }
    void RunUntilLogged(LogLevel level, const std::string& message)
    {
        // Lines logged before the call count too. Clear the log first when waiting for a message
        // that has already appeared once.
        RunUntil([&] { return Log.Contains(level, message); });
    }
    // The master file check runs in the first frame.
    void FetchMasterFile(int expected)
    {
        // Returns without running a frame when the expected number is already there, for instance
        // from the store.
        RunUntil([&] { return Remote->GetMaxRemoteLevel() == expected; });
    }

    // Matches the start of a message and keeps the log's order, so callers can count lines, take
    // the first one or compare the whole sequence.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const auto& entry : Log.Entries())
            if (entry.Message.starts_with(prefix))
                lines.push_back(entry.Message);
        return lines;
    }

    // Declared before `_game`, so it exists while the game starts and until after the game has
    // ended. The two counters below need the same, because callbacks write to them.
    Engine::LogCapture Log;
    /** The longest frame `RunUntil` ran. */
    std::chrono::steady_clock::duration LongestFrame{};
    int CommonFailures = 0;
    int DailyFailures = 0;

private:
    // Called while `_game` is still to be built. The callbacks copy `setup`, since it may be a
    // temporary of the constructor call, and keep `this` only for the counters.
    GameTests::TestGameOptions Options(const std::string& baseUrl, const Setup& setup)
    {
        VantorelLab::GameSettings settings;
        settings.MaxCommonLevelsToDownload = setup.MaxCommonLevelsToDownload;
        settings.MaxDailyChallengeLevelsToDownload = setup.MaxDailyChallengeLevelsToDownload;
        return {.Clock = setup.Clock,
                .ContentUrl = baseUrl,
                .AssetsFolder = setup.Resources.empty() ? PackedResources() : setup.Resources,
                .Prepare =
                    [setup](Engine::IPreferenceStore& store) {
                        store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey,
                                     setup.CurrentLevelNumber);
                        if (setup.Stored)
                        {
                            // Stores through the repository class itself, so a test needs to know
                            // neither keys nor formats.
                            RemoteContentRepository repository(
                                std::make_unique<VantorelLab::PreferenceGameStorage>());
                            setup.Stored(repository);
                        }
                    },
                .Scene = {.Game = settings, .Interface = false},
                .BeforeStart =
                    [this, setup](VantorelLab::GameSceneObjects& scene) {
                        RemoteContentController& remote = *scene.Remote;
                        // A million seconds is more than eleven days, so these timers stay quiet
                        // while a test moves the clock by seconds. The master file check is not
                        // among them.
                        if (!setup.Timers)
                            for (int32_t* delay : {&remote.DownloadNewCommonLevelsInitialDelaySeconds,
                                                   &remote.DownloadNewDailyChallengeLevelsInitialDelaySeconds,
                                                   &remote.CheckNewLevelsInitialDelaySeconds})
                                *delay = 1000000;
                        // After the delays above, so that a test can still replace them.
                        if (setup.Tune)
                            setup.Tune(remote);
                        remote.OnCommonLevelsDownloadFailed = [this] { ++CommonFailures; };
                        remote.OnDailyChallengeLevelsDownloadFailed = [this] { ++DailyFailures; };
                    }};
    }

    // Must stay ahead of the pointers below: members are initialised in the order of declaration,
    // and those are read from it.
    GameTests::TestGame _game;

public:
    RemoteContentController* const Remote;
    GameController* const Game;
    VantorelLab::DailyChallengeController* const Daily;
};

inline bool CommonLevelOnDevice(int n)
{
    // A level counts as downloaded only with both of its files.
    return Engine::Files::Exists(LevelRepository::GetDownloadedCommonDataPath(n)) &&
           Engine::Files::Exists(LevelRepository::GetDownloadedCommonPhotoPath(n));
}

inline bool CommonLevelGone(int n)
{
    // Not the opposite of `CommonLevelOnDevice`: with just one of the two files left, both answer
    // false, so a half-deleted level fails either check.
    return !Engine::Files::Exists(LevelRepository::GetDownloadedCommonDataPath(n)) &&
           !Engine::Files::Exists(LevelRepository::GetDownloadedCommonPhotoPath(n));
}

} // namespace ContentTests
