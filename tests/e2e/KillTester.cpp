// KillTester.cpp
// The kill test: the scripts that the game plays, when each kill falls, and the checks of what each next
// start reads back.
#include "tests/e2e/KillTester.h"

#include "engine/platform/SqlitePreferenceStore.h"
#include "game/scene/GameScript.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/storage/GameRepository.h"
#include "tests/e2e/DumpWatch.h"
#include "tests/e2e/GameProcess.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

namespace EndToEnd
{

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = DumpWatch::Clock;

// The game's own draws and clock are the same in every run; only the test's choices follow its seed.
constexpr const char* GameSeed = "1";
constexpr const char* GameClock = "2026-06-01T09:00:00";
// A small window draws fast; scripts tap the reference canvas, which is stretched over it.
constexpr const char* WindowSize = "90x160";
// A closed loopback port: every download fails at once, so no run waits on the network.
constexpr const char* ContentUrl = "http://127.0.0.1:1";
// Pauses in the script of a run that is killed; an aimed kill picks one of them.
constexpr int32_t PausesPerRun = 3;
// The share of kills aimed at a pause; the others fall anywhere in the run, its start included.
constexpr double AimedShare = 0.8;
// An aimed kill falls uniformly from the moment the dump before the pause is written over the median
// time that pauses take to return, stretched so that some kills land just after the pause.
constexpr double WindowStretch = 1.25;
constexpr double FirstWindowMilliseconds = 20;
// Shares of the steps that use a hint, while the coins last; the rest solve the selected word.
constexpr double RevealLetterShare = 0.2;
constexpr double RevealWordShare = 0.1;
// A returning player's chain starts at a level from this one to the middle of the packed ones: the
// tutorial and the hints showcase of the first two levels stop scripts that do not expect them.
constexpr int32_t FirstLevel = 3;
constexpr auto RunDeadline = std::chrono::seconds(120);
// Failed runs whose files are kept in the work folder; later ones are only reported, and after this
// many the test stops: a game that fails at every start would otherwise never reach its kills.
constexpr int32_t KeptFailures = 10;
constexpr int32_t MaxFailures = 20;
constexpr size_t KeptSamples = 200;
constexpr int32_t ReportEvery = 100;

// The store as the start left it, before its first frames could save what the start wrote; then back from
// the main menu into the level in play, whose state is dumped.
constexpr const char* ReadBackScript = "dump begin.json\n"
                                       "wait 0.5\n"
                                       "tap CurrentLevelButton\n"
                                       "wait 0.1\n"
                                       "tap Skip\n" // the advert that the start of every level shows
                                       "wait 1\n"   // the keys come in
                                       "dump start.json\n";
constexpr const char* ReadBackDump = "start.json";
constexpr const char* BeginDump = "begin.json";

std::string BeforePause(int32_t pause)
{
    return fmt::format("s-{}.json", pause);
}

std::string AfterPause(int32_t pause)
{
    return fmt::format("e-{}.json", pause);
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Tail(const std::string& text)
{
    constexpr size_t Length = 1500;
    return text.size() > Length ? text.substr(text.size() - Length) : text;
}

/** The first line that the game logged as an error, or that a sanitizer wrote. */
std::optional<std::string> ErrorLine(const fs::path& log)
{
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line))
    {
        const size_t level = line.find(' ');
        const std::string_view word =
            level == std::string::npos ? std::string_view() : std::string_view(line).substr(level + 1);
        if (word.starts_with("error ") || word.starts_with("critical ") ||
            line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos)
            return line;
    }
    return std::nullopt;
}

/** What a save keeps of a dumped state, and what the next start reads back. */
struct SavedState
{
    int64_t Coins = 0;
    int64_t LevelNumber = 0;
    // Each word of the level in play with its fixed letters.
    std::vector<std::pair<std::string, std::string>> Words;

    bool operator==(const SavedState&) const = default;
};

std::string Describe(const SavedState& state)
{
    std::string words;
    for (const auto& [word, fixed] : state.Words)
        words += fmt::format(" {}:{}", word, fixed);
    return fmt::format("coins {}, level {},{}", state.Coins, state.LevelNumber, words);
}

/** The dump in `path` when it is there and whole: a kill may have cut its writing short. */
std::optional<Json> ReadDump(const fs::path& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    Json dump = Json::parse(file, nullptr, false);
    if (dump.is_discarded() || !dump.is_object())
        return std::nullopt;
    return dump;
}

/**
 * The saved part of a dump taken on the game screen with the current common level in play, or none
 * with the reason in `problem`.
 */
std::optional<SavedState> SavedStateOf(const Json& dump, std::string& problem)
{
    try
    {
        const Json& level = dump.at("level");
        if (dump.at("screen") != "Game" || level.is_null())
        {
            problem = fmt::format("the screen is {} with {} in play", dump.at("screen").dump(),
                                  level.is_null() ? "no level" : "a level");
            return std::nullopt;
        }
        SavedState state{dump.at("coins").get<int64_t>(), dump.at("levelNumber").get<int64_t>(), {}};
        if (level.at("number") != state.LevelNumber || level.at("isDaily") != false)
        {
            problem = fmt::format("level {} is in play, not the current level {}", level.at("number").dump(),
                                  state.LevelNumber);
            return std::nullopt;
        }
        for (const Json& word : level.at("words"))
            state.Words.emplace_back(word.at("word").get<std::string>(), word.at("fixed").get<std::string>());
        return state;
    }
    catch (const Json::exception& failure)
    {
        problem = fmt::format("the dump cannot be read: {}", failure.what());
        return std::nullopt;
    }
}

/** The value of `key` in a dumped store, null when the store holds none. */
Json ValueOf(const Json& store, const std::string& key)
{
    return store.contains(key) ? store[key] : Json();
}

/**
 * The keys that `stored` holds otherwise than `saved` (at most a few, for a failure's line), leaving out
 * those whose stored value the game held after the save point, in one of the `later` dumps of its store:
 * a value written outside a save point is saved a few frames after its write.
 */
std::string Differences(const Json& saved, const Json& stored, const std::vector<Json>& later)
{
    constexpr int Shown = 3;
    Json keys = saved;
    keys.update(stored);
    std::string lines;
    int shown = 0;
    for (const auto& item : keys.items())
    {
        const std::string& key = item.key();
        const Json value = ValueOf(stored, key);
        const bool written = std::any_of(later.begin(), later.end(),
                                         [&](const Json& store) { return ValueOf(store, key) == value; });
        if (shown < Shown && value != ValueOf(saved, key) && !written)
        {
            ++shown;
            lines +=
                fmt::format("\n  {}: saved {}, stored {}", key, ValueOf(saved, key).dump(), value.dump());
        }
    }
    return lines;
}

/** Whether `stored` holds every key of `saved`. */
bool KeepsEveryKey(const Json& saved, const Json& stored)
{
    return std::all_of(saved.items().begin(), saved.items().end(),
                       [&](const auto& item) { return stored.contains(item.key()); });
}

/** A state the test knows in full: the dump that shows it and its saved part. */
struct KnownState
{
    Json Dump;
    SavedState Saved;
};

struct HintPrices
{
    int64_t RevealRandomLetter = std::numeric_limits<int64_t>::max();
    int64_t RevealWord = std::numeric_limits<int64_t>::max();
};

/** The prices of the game's settings asset, so that a hint is tapped only when the coins pay for it. */
HintPrices ReadHintPrices(const fs::path& assets)
{
    const fs::path path = assets / "Settings/GameSettings.json";
    const Json settings = Json::parse(ReadText(path), nullptr, false);
    HintPrices prices;
    if (!settings.is_object() || !settings.contains("HintPrices"))
        throw std::runtime_error(fmt::format("{} names no hint prices", path.string()));
    for (const Json& entry : settings["HintPrices"])
        if (entry.value("HintType", "") == "RevealRandomLetter")
            prices.RevealRandomLetter = entry.value("Price", prices.RevealRandomLetter);
        else if (entry.value("HintType", "") == "RevealWord")
            prices.RevealWord = entry.value("Price", prices.RevealWord);
    return prices;
}

/** The number of the last packed level: the levels 1, 2, … present without a gap. */
int32_t LastPackedLevel(const fs::path& assets)
{
    int32_t last = 0;
    while (fs::exists(assets / fmt::format("Levels/{}.json", last + 1)))
        ++last;
    return last;
}

/** The script of one run and the number of pauses in it. */
struct PlayScript
{
    std::string Text;
    int32_t Pauses = 0;
};

/**
 * Back into the level of `state`, then up to `PausesPerRun` steps, each dumped and paused. A step acts
 * on the selected word, whichever it is: it is solved, revealed by a hint, or given one letter by a hint
 * while every unsolved word lacks two letters or more (so that the letter completes no word). The count
 * of unsolved words then tells which step completes the level; that step goes on to the next level and
 * ends the script, since the test does not know the next level's words yet.
 */
PlayScript WritePlayScript(const Json& state, const HintPrices& prices, std::mt19937_64& random)
{
    int64_t coins = state.at("coins").get<int64_t>();
    int32_t unsolved = 0;
    // The fewest empty boxes of an unsolved word: a revealed letter completes no word while it is 2 or more.
    size_t fewestMissing = std::numeric_limits<size_t>::max();
    for (const Json& word : state.at("level").at("words"))
        if (!word.at("solved").get<bool>())
        {
            ++unsolved;
            const std::string fixed = word.at("fixed").get<std::string>();
            fewestMissing =
                std::min(fewestMissing, static_cast<size_t>(std::count(fixed.begin(), fixed.end(), '_')));
        }
    PlayScript script{ReadBackScript, 0};
    std::uniform_real_distribution<double> draw(0, 1);
    while (script.Pauses < PausesPerRun && unsolved > 0)
    {
        const double kind = draw(random);
        if (kind < RevealLetterShare && fewestMissing >= 2 && coins >= prices.RevealRandomLetter)
        {
            script.Text += "tap RevealRandomLetterHintButton\n";
            coins -= prices.RevealRandomLetter;
            --fewestMissing;
        }
        else if (kind < RevealLetterShare + RevealWordShare && coins >= prices.RevealWord)
        {
            script.Text += "tap RevealWordHintButton\n";
            coins -= prices.RevealWord;
            --unsolved;
        }
        else
        {
            script.Text += "solve\n";
            --unsolved;
        }
        script.Text += "wait 0.3\n";
        if (unsolved == 0) // the completed screen, then the next level and its advert
            script.Text += "wait 3.2\ntap NextButton\nwait 0.1\ntap Skip\nwait 1\n";
        ++script.Pauses;
        script.Text +=
            fmt::format("dump {}\npause\ndump {}\n", BeforePause(script.Pauses), AfterPause(script.Pauses));
        if (unsolved > 0) // back, and past the advert that coming back shows
            script.Text += "resume\nwait 0.1\ntap Skip\nwait 0.3\n";
    }
    return script;
}

/** The last `KeptSamples` values of a measure and their median. */
class Samples final
{
public:
    void Add(double value)
    {
        _values.push_back(value);
        if (_values.size() > KeptSamples)
            _values.erase(_values.begin());
    }
    std::optional<double> Median() const
    {
        if (_values.empty())
            return std::nullopt;
        std::vector<double> sorted = _values;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        return sorted[sorted.size() / 2];
    }

private:
    std::vector<double> _values;
};

/** When a run's kill falls: from the closing of the dump before pause `Pause`, or else from the start. */
struct KillPlan
{
    std::optional<int32_t> Pause;
    Clock::duration Delay{};
};

enum class RunEnd : int32_t
{
    Ended = 0,
    Killed = 1,
    Hung = 2
};

class Tester final
{
public:
    explicit Tester(KillTestOptions options)
        : _options(std::move(options)), _random(_options.Seed), _prices(ReadHintPrices(Assets())),
          _lastLevel(LastPackedLevel(Assets()))
    {
        if (_lastLevel <= FirstLevel)
            throw std::runtime_error(fmt::format("{} holds too few packed levels", Assets().string()));
    }

    KillTestFigures Run()
    {
        const Clock::time_point start = Clock::now();
        while (_figures.Kills < _options.Kills && _figures.Failures < MaxFailures)
            Step();
        if (!_data.empty() && _afterKill)
            Probe(); // the last kill's state is checked too
        EndChain(false);
        _figures.MedianPauseMilliseconds = _pauseWindows.Median().value_or(0);
        _figures.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return _figures;
    }

private:
    fs::path Assets() const { return _options.Game.parent_path() / "assets"; }

    /** One run: the first of a new chain, a start that only reads back, or a run that is killed. */
    void Step()
    {
        if (_data.empty())
            return StartChain();
        const bool atLastLevel = _allowed.size() == 1 && _allowed.front().Saved.LevelNumber >= _lastLevel;
        // Two states allowed: a start reads back which one came, so that the next script fits it.
        if (_allowed.size() != 1 || (atLastLevel && _afterKill))
            return Probe();
        if (atLastLevel) // the packed levels are played out: another player goes on
            return EndChain(false);
        KillRun();
    }

    /** A data folder holding a returning player's save, and the start that reads it back first. */
    void StartChain()
    {
        ++_figures.Chains;
        _data = _options.Work / fmt::format("data-{}", _figures.Chains);
        fs::create_directories(_data);
        const int32_t level =
            std::uniform_int_distribution<int32_t>(FirstLevel, std::max(FirstLevel, _lastLevel / 2))(_random);
        {
            Engine::SqlitePreferenceStore store((_data / "preferences.sqlite").string());
            store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, level);
            store.SetInt(Vantorel::GDPRManager::ConsentKey, 1);
            store.Save();
            _storeLeft = VantorelLab::DumpStore(store);
        }
        _allowed.clear();
        _history.clear();
        _afterKill = false;
        _insideSave = false;
        Probe();
    }

    void EndChain(bool keep)
    {
        if (!_data.empty() && !keep)
            fs::remove_all(_data);
        _data.clear();
    }

    std::vector<std::string> Arguments() const
    {
        return {_options.Game.string(),
                "--headless",
                "--seed",
                GameSeed,
                "--clock",
                GameClock,
                "--lang",
                "en",
                "--size",
                WindowSize,
                "--data-dir",
                _data.string(),
                "--content-url",
                ContentUrl,
                "--script",
                "run.txt"};
    }

    fs::path NewRunFolder(const std::string& script)
    {
        ++_figures.Runs;
        const fs::path folder = _options.Work / fmt::format("run-{}", _figures.Runs);
        fs::create_directories(folder);
        std::ofstream(folder / "run.txt") << script;
        return folder;
    }

    /**
     * Lets the game run until it ends, or kills it as `plan` says; a run that has not ended by the
     * deadline hangs and is killed.
     */
    static RunEnd Play(GameProcess& game, DumpWatch& watch, const std::optional<KillPlan>& plan,
                       Clock::time_point launch)
    {
        std::optional<Clock::time_point> killAt;
        if (plan && !plan->Pause)
            killAt = launch + plan->Delay;
        const Clock::time_point deadline = launch + RunDeadline;
        for (;;)
        {
            const Clock::time_point now = Clock::now();
            if (killAt && now >= *killAt)
            {
                game.Kill();
                return RunEnd::Killed;
            }
            if (now >= deadline)
            {
                game.Kill();
                return RunEnd::Hung;
            }
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::min(killAt.value_or(deadline), deadline) - now)
                                  .count();
            const timespec timeout{static_cast<time_t>(left / 1'000'000'000),
                                   static_cast<long>(left % 1'000'000'000)};
            pollfd watched[] = {{watch.Descriptor(), POLLIN, 0}, {game.EndDescriptor(), POLLIN, 0}};
            ppoll(watched, 2, &timeout, nullptr);
            watch.Read();
            if (plan && plan->Pause && !killAt)
                if (const auto dumped = watch.Closed(BeforePause(*plan->Pause)))
                    killAt = *dumped + plan->Delay;
            if ((watched[1].revents & POLLIN) != 0)
                return RunEnd::Ended;
        }
    }

    /** A start that reads the state back and quits, which saves that state again. */
    void Probe()
    {
        const fs::path folder = NewRunFolder(ReadBackScript);
        DumpWatch watch(folder);
        GameProcess game(Arguments(), folder);
        if (Play(game, watch, std::nullopt, Clock::now()) == RunEnd::Hung)
            return Fail(fmt::format("a run has not ended after {} s", RunDeadline.count()), folder);
        const int status = game.Wait();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return Fail(fmt::format("a start that reads back ended with {}: {}", DescribeStatus(status),
                                    Tail(ReadText(folder / "stderr.txt"))),
                        folder);
        if (CheckLog(folder) && CheckReadBack(folder) && ReadStoreLeft(folder))
            fs::remove_all(folder);
    }

    fs::path StoreFile() const { return _data / "preferences.sqlite"; }

    /**
     * Reads every key of the store that the last start left, as the next start will; a store that is
     * set aside as damaged is a failure. \returns false after a failure.
     */
    bool ReadStoreLeft(const fs::path& folder)
    {
        if (_options.AfterEachRun)
            _options.AfterEachRun(StoreFile());
        _storeLeft = VantorelLab::DumpStore(Engine::SqlitePreferenceStore(StoreFile().string()));
        if (!fs::exists(StoreFile().string() + ".unreadable-1"))
            return true;
        Fail("the store that a start left was set aside as damaged", folder);
        return false;
    }

    /**
     * Every key of the store that a run left against its save point: the store dumped after the last
     * pause that returned or, before one returned, the store that the run before left. A kill inside a
     * pause, a run that ended itself (its quit saves) and a dump after a pause cut short by the kill leave
     * a save that no dump shows: every key of the save point must be in it. \returns false after a failure.
     */
    bool CheckStoreLeft(const fs::path& folder, int32_t returned, bool exact)
    {
        Json saved = _storeLeft;
        if (returned > 0)
        {
            const auto dump = ReadDump(folder / AfterPause(returned));
            exact = exact && dump.has_value();
            if (dump)
                saved = dump->at("store");
        }
        // The game's store as dumped after the save point, until the kill.
        std::vector<Json> later;
        std::vector<std::string> names = {BeforePause(returned + 1)};
        if (returned == 0)
            names.insert(names.end(), {BeginDump, ReadBackDump});
        for (const std::string& name : names)
            if (const auto dump = ReadDump(folder / name))
                later.push_back(dump->at("store"));
        if (!ReadStoreLeft(folder))
            return false;
        const std::string differences = Differences(saved, _storeLeft, later);
        if (differences.empty() || (!exact && KeepsEveryKey(saved, _storeLeft)))
            return true;
        Fail(fmt::format("the store is not the one its save point left:{}", differences), folder);
        return false;
    }

    KillPlan PlanKill(const PlayScript& script)
    {
        std::uniform_real_distribution<double> draw(0, 1);
        const auto duration = [](double milliseconds) {
            return std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double, std::milli>(milliseconds));
        };
        const std::optional<double> readBack = _readBackTimes.Median(), step = _stepTimes.Median();
        if (draw(_random) >= AimedShare && readBack && step)
            return {std::nullopt, duration(draw(_random) * (*readBack + *step * script.Pauses))};
        const double window = _pauseWindows.Median().value_or(FirstWindowMilliseconds) * WindowStretch;
        return {std::uniform_int_distribution<int32_t>(1, script.Pauses)(_random),
                duration(draw(_random) * window)};
    }

    /** A run that plays from the one state allowed now and is killed as `PlanKill` draws. */
    void KillRun()
    {
        const KnownState from = _allowed.front();
        const PlayScript script = WritePlayScript(from.Dump, _prices, _random);
        if (script.Pauses == 0)
            return Fail(fmt::format("no word is left to play: {}", Describe(from.Saved)), _data);
        const KillPlan plan = PlanKill(script);
        const fs::path folder = NewRunFolder(script.Text);
        DumpWatch watch(folder);
        const Clock::time_point launch = Clock::now();
        GameProcess game(Arguments(), folder);
        if (Play(game, watch, plan, launch) == RunEnd::Hung)
            return Fail(fmt::format("a run has not ended after {} s", RunDeadline.count()), folder);
        const int status = game.Wait();
        Learn(watch, launch, script.Pauses);
        // The process may have ended on its own just before the kill.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            return Fail(fmt::format("a run ended with {}: {}", DescribeStatus(status),
                                    Tail(ReadText(folder / "stderr.txt"))),
                        folder);
        if (killed)
            ++_figures.Kills;
        if (!CheckLog(folder))
            return;
        // This run's start read back what the run before it left, unless the kill came first: then the
        // next start checks what both kills left.
        if (!ReadDump(folder / ReadBackDump))
            _figures.KillsBeforeReadBack += _afterKill ? 1 : 0;
        else if (!CheckReadBack(folder))
            return;
        if (!LeaveAllowed(folder, from, script.Pauses, killed))
            return;
        fs::remove_all(folder);
        if (killed && _figures.Kills % ReportEvery == 0 && _options.Report)
            _options.Report(fmt::format("{} kills, {} inside a save, {} states checked, {} failures",
                                        _figures.Kills, _figures.InsideSaves, _figures.StatesChecked,
                                        _figures.Failures));
    }

    /** Times that place the next kills: the window of each pause, the start, each step. */
    void Learn(const DumpWatch& watch, Clock::time_point launch, int32_t pauses)
    {
        if (const auto readBack = watch.Closed(ReadBackDump))
            _readBackTimes.Add(Milliseconds(*readBack - launch));
        for (int32_t pause = 1; pause <= pauses; ++pause)
        {
            const auto before = watch.Closed(BeforePause(pause)), after = watch.Created(AfterPause(pause));
            if (before && after)
                _pauseWindows.Add(Milliseconds(*after - *before));
            if (const auto next = watch.Closed(BeforePause(pause + 1)); before && next)
                _stepTimes.Add(Milliseconds(*next - *before));
        }
    }

    /**
     * The states that the next start may read back after this run: the one dumped before the last pause
     * that returned (the run's first state when none did) and, when the kill fell inside a pause, the one
     * dumped before that pause. \returns false after a failure.
     */
    bool LeaveAllowed(const fs::path& folder, const KnownState& from, int32_t pauses, bool killed)
    {
        KnownState last = from;
        int32_t returned = 0;
        while (returned < pauses && fs::exists(folder / AfterPause(returned + 1)))
        {
            ++returned;
            const auto known = Known(folder / BeforePause(returned));
            if (!known)
                return false;
            last = *known;
        }
        _allowed = {last};
        _afterKill = killed;
        _insideSave = false;
        // A dump cut short by the kill: the pause had not begun.
        if (!killed || returned == pauses || !ReadDump(folder / BeforePause(returned + 1)))
            return CheckStoreLeft(folder, returned, killed);
        if (!CheckStoreLeft(folder, returned, false))
            return false;
        const auto underWay = Known(folder / BeforePause(returned + 1));
        if (!underWay)
            return false;
        _allowed.push_back(*underWay);
        _insideSave = true;
        ++_figures.InsideSaves;
        return true;
    }

    /** The state of a whole dump that the game wrote; a failure when it shows no level to save. */
    std::optional<KnownState> Known(const fs::path& path)
    {
        const auto dump = ReadDump(path);
        std::string problem = "it is missing or cut short";
        const auto saved = dump ? SavedStateOf(*dump, problem) : std::nullopt;
        if (!saved)
        {
            Fail(fmt::format("the dump {} cannot be checked against: {}", path.filename().string(), problem),
                 path.parent_path());
            return std::nullopt;
        }
        _history.push_back(*saved);
        return KnownState{*dump, *saved};
    }

    /**
     * Compares the state that a start read back with the ones allowed; it is then the one state allowed.
     * \returns false after a failure.
     */
    bool CheckReadBack(const fs::path& folder)
    {
        const auto dump = ReadDump(folder / ReadBackDump);
        std::string problem = "nothing was read back";
        const auto saved = dump ? SavedStateOf(*dump, problem) : std::nullopt;
        if (!saved)
        {
            Fail(fmt::format("an unreadable state after a start: {}", problem), folder);
            return false;
        }
        const auto match = std::find_if(_allowed.begin(), _allowed.end(),
                                        [&](const KnownState& allowed) { return allowed.Saved == *saved; });
        if (!_allowed.empty() && match == _allowed.end())
        {
            const bool older = std::find(_history.begin(), _history.end(), *saved) != _history.end();
            std::string allowed;
            for (const KnownState& state : _allowed)
                allowed += fmt::format("\n  allowed: {}", Describe(state.Saved));
            Fail(fmt::format("{} state was read back{}:\n  read:    {}{}", older ? "an older" : "a mixed",
                             _afterKill ? " after a kill" : "", Describe(*saved), allowed),
                 folder);
            return false;
        }
        if (_afterKill)
            ++_figures.StatesChecked;
        if (_insideSave && match != _allowed.begin())
            ++_figures.InsideSavesLanded;
        _allowed = {{*dump, *saved}};
        _history.push_back(*saved);
        _afterKill = false;
        _insideSave = false;
        return true;
    }

    /** \returns false after a failure: the game logged an error, or a sanitizer spoke. */
    bool CheckLog(const fs::path& folder)
    {
        const auto line = ErrorLine(folder / "stderr.txt");
        if (line)
            Fail(fmt::format("the game logged: {}", *line), folder);
        return !line;
    }

    /** Counts and reports a failure, keeps the first ones' files, and goes on with a new chain. */
    void Fail(const std::string& line, const fs::path& folder)
    {
        ++_figures.Failures;
        _figures.FailureLines.push_back(line);
        const bool keep = _figures.Failures <= KeptFailures;
        if (_options.Report)
            _options.Report(keep ? fmt::format("FAILURE (the run in {}, its data in {}): {}", folder.string(),
                                               _data.string(), line)
                                 : fmt::format("FAILURE: {}", line));
        if (!keep)
            fs::remove_all(folder);
        EndChain(keep);
    }

    KillTestOptions _options;
    std::mt19937_64 _random;
    HintPrices _prices;
    int32_t _lastLevel;
    KillTestFigures _figures;
    // The chain's data folder; empty between chains.
    fs::path _data;
    // The states that the next start may read back; none before a chain's first start.
    std::vector<KnownState> _allowed;
    // Whether a kill came after the last read-back, and whether it fell inside a pause.
    bool _afterKill = false;
    bool _insideSave = false;
    // Every key of the store that the last start left, as read after it ended.
    Json _storeLeft;
    // The chain's states, to tell an older state read back from a mixture.
    std::vector<SavedState> _history;
    Samples _pauseWindows;
    Samples _readBackTimes;
    Samples _stepTimes;
};

} // namespace

KillTestFigures RunKillTest(const KillTestOptions& options)
{
    return Tester(options).Run();
}

std::string Summary(const KillTestFigures& figures)
{
    std::string text;
    text += fmt::format("kills            {}\n", figures.Kills);
    text += fmt::format(
        "inside a save    {} (the pause's own state came back after {}, the one before after {})\n",
        figures.InsideSaves, figures.InsideSavesLanded, figures.InsideSaves - figures.InsideSavesLanded);
    text += fmt::format("states checked   {} (and {} kills fell before the start had read back, so that the "
                        "start after checked what both kills left)\n",
                        figures.StatesChecked, figures.KillsBeforeReadBack);
    text += fmt::format("failures         {}\n", figures.Failures);
    text += fmt::format("runs             {} on {} data folders\n", figures.Runs, figures.Chains);
    text += fmt::format("median pause     {:.2f} ms (from the dump before it to its return)\n",
                        figures.MedianPauseMilliseconds);
    text += fmt::format("time             {:.1f} s\n", figures.Seconds);
    return text;
}

} // namespace EndToEnd
