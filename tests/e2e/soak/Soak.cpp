// Soak.cpp
// The soak: a plan drawn step by step, the script driver playing it on the game in this process, the
// ledger booking what each step must cost or earn, and the checks after every step.
#include "tests/e2e/soak/Soak.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Script.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/sdl/ScriptRunner.h"
#include "game/rules/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameScript.h"
#include "game/services/vantorel/DesktopAdNetwork.h"
#include "game/services/vantorel/VantorelManager.h"
#include "tests/e2e/soak/SoakContent.h"
#include "tests/support/HeadlessShell.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/logger.h>

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <optional>
#include <random>
#include <utility>

namespace EndToEnd
{

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/** The figures of the game's settings file that the ledger books. */
struct Tariff
{
    int64_t StartingCoins = 0;
    int64_t CoinsPerWordReward = 0;
    int64_t WatchVideoReward = 0;
    int64_t DailyChallengeReward = 0;
    // Keyed by the hint's name as the settings file writes it; Hint looks prices up with the same
    // names, such as "RevealWord".
    std::map<std::string, int64_t> HintPrices;

    static Tariff Read(const fs::path& settings)
    {
        std::ifstream file(settings);
        const Json json = Json::parse(file);
        // The values are listed in the order of the fields. A missing entry makes at() throw,
        // which RunSoak reports as a soak that could not start.
        Tariff tariff{json.at("StartingCoins").get<int64_t>(),
                      json.at("CoinsPerWordReward").get<int64_t>(),
                      json.at("WatchVideoReward").get<int64_t>(),
                      json.at("DailyChallengeReward").get<int64_t>(),
                      {}};
        // If a hint type came twice, emplace would keep the price of the first row.
        for (const Json& row : json.at("HintPrices"))
            tariff.HintPrices.emplace(row.at("HintType").get<std::string>(), row.at("Price").get<int64_t>());
        return tariff;
    }
};

/** What the plan does on the game screen, and how often (weights out of their sum). */
enum class Action
{
    // Also what PlanStep falls back on when the drawn action is not possible at the moment.
    Solve,
    Shuffle,
    RemoveLetter,
    RevealRandomLetter,
    RevealWord,
    CoinsButton,
    Pause,
    Restart,
    Crash,
    Language,
    Wait,
    DailyChallenge
};

// The weights add up to 60, so Solve is drawn in 40 of 60 cases before any fallback. A new action
// needs a row here, a larger array size and a case in PlanStep.
constexpr std::array<std::pair<Action, uint32_t>, 12> Plan = {{{Action::Solve, 40},
                                                               {Action::Shuffle, 2},
                                                               {Action::RemoveLetter, 2},
                                                               {Action::RevealRandomLetter, 2},
                                                               {Action::RevealWord, 1},
                                                               {Action::CoinsButton, 2},
                                                               {Action::Pause, 3},
                                                               {Action::Restart, 2},
                                                               {Action::Crash, 2},
                                                               {Action::Language, 1},
                                                               {Action::Wait, 1},
                                                               {Action::DailyChallenge, 2}}};

// ChangeLanguage draws until the language differs from the current one, so the list needs at least
// two different entries.
constexpr std::array<const char*, 3> Languages = {"en", "de", "es"};

// New levels come with the content timers (every 300 s, 15 s after a start); past this the menu waits in
// vain.
constexpr int32_t MaxDownloadWaits = 40;
// In the menu, 40 of these waits make 1200 s of game time, four periods of the content timer.
constexpr const char* DownloadWait = "wait 30";

// A progress line each time the ledger's level has gone this much further.
constexpr int32_t ProgressEvery = 50;

// A word's keys show one by one, 0.05 s apart (up to 14 keys), after a word is solved, and move for 0.35 s in
// a shuffle: a step on the game screen lets them settle, as a player's eyes would.
constexpr const char* Settle = "\nwait 0.75";

/** The words of `language` in a level file. */
std::optional<int64_t> WordCount(const fs::path& file, const std::string& language)
{
    std::ifstream input(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which
    // becomes an empty result for the caller to report.
    const Json level = Json::parse(input, nullptr, false);
    if (level.is_discarded() || !level.contains("languages"))
        return std::nullopt;
    // A language that is listed without words counts as 0; a language that is not listed gives no
    // value at all.
    for (const Json& entry : level["languages"])
        if (entry.value("code", "") == language)
            return static_cast<int64_t>(entry.value("words", Json::array()).size());
    return std::nullopt;
}

/** The characters of a word that are never typed. */
bool IsSpecial(char16_t unit)
{
    return unit == u' ' || unit == u'-';
}

/** The platform log's own sinks are set aside while the soak runs: its report names the lines that matter. */
class QuietLog final
{
public:
    // The sinks are copied before the list is cleared, and the destructor puts them back even when
    // the soak ends with an exception.
    QuietLog() : _sinks(Engine::Log::Logger().sinks()) { Engine::Log::Logger().sinks().clear(); }
    ~QuietLog() { Engine::Log::Logger().sinks() = _sinks; }
    // Not copyable, because a copy would put the sinks back at its own end while the first object
    // still wants them set aside.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    std::vector<spdlog::sink_ptr> _sinks;
};

// Plays the soak as a loop of steps. Step reads the dumped state of the game and picks one thing
// to do; the chosen method first books the effect in the ledger, then passes a short script to
// Run(kind, script). That plays it through Do and has Check compare the game, the ledger and the
// store file. The booking must come first, because the comparison follows directly on the script.
class SoakRun final
{
public:
    // Members are initialised in the order they are declared, not the order written here.
    // Settings() reads _options, _language and _content, so all three must stay declared before
    // _runner.
    explicit SoakRun(const SoakOptions& options)
        : _options(options), _tariff(Tariff::Read(options.Settings)), _random(options.Seed),
          _content(options.ContentSources, options.PackedLevels, options.Work / "content", options.Levels),
          _runner(Settings(), {[](Engine::Application& app) { VantorelLab::BuildGameScene(app.GetScene()); },
                               [] { VantorelManager::Shutdown(); },
                               VantorelLab::GameScriptCommands(),
                               {}})
    {
        _report.Ledger = SoakLedger(_tariff.StartingCoins);
        // Only the number of level files is kept. LevelReward takes every number up to this count
        // as packed, so the packed levels must be numbered from 1 without gaps.
        for (const auto& entry : fs::directory_iterator(options.PackedLevels))
            _packedLevels += entry.path().extension() == ".json" ? 1 : 0;
    }

    SoakReport Run()
    {
        Do("start", "wait 2");
        Check("start");
        // Ends a game that goes round in circles without breaking a check: for 50 levels the limit
        // is 6000 steps.
        const int32_t maxSteps = 100 * _options.Levels + 1000;
        // Runs until the ledger has passed the last level asked for: with 10 levels it ends on
        // level 11. The first failure ends it too, and so does a request to stop, which adds no
        // failure to the report.
        while (Ledger().Level() <= _options.Levels && _report.Failures.empty() &&
               !(_options.Stopped && _options.Stopped()))
        {
            if (_report.Steps > maxSteps)
                Fail("plan", fmt::format("no end after {} steps", _report.Steps));
            else
                Step();
        }
        return _report;
    }

private:
    // Called while _runner is being constructed, so it may use only members declared before it.
    Engine::EngineSettings Settings() const
    {
        // A small window: every frame is drawn in software, and the soak reads the state, not the pictures.
        Engine::EngineSettings settings =
            EngineTests::HeadlessSettings((_options.Work / "data").string(), 180, 320);
        settings.AssetsDir = _options.Assets.string();
        settings.ContentUrl = _content.Url();
        settings.Language = _language;
        // The game gets the same seed as the plan, and the clock below starts at a fixed time, so
        // one number sets the random choices on both sides.
        settings.Seed = _options.Seed;
        settings.ClockStart = Engine::EngineSettings::ParseClock("2026-06-01T09:00:00");
        return settings;
    }

    SoakLedger& Ledger() { return _report.Ledger; }
    // The C++ standard fixes the output of mt19937 for a seed, so the same seed draws the same
    // plan everywhere. Each call moves the sequence on: an added or dropped draw changes all later
    // steps. The bound must not be 0.
    uint32_t Draw(uint32_t below) { return static_cast<uint32_t>(_random() % below); }

    /** One step: what stands in the way of play (an advert, a form, a popup, a menu), else the plan's. */
    void Step()
    {
        // The order of the checks below goes from what lies on top to what lies beneath. A popup,
        // for example, is dealt with before the screen under it, because the plan's taps are meant
        // for a free board. Exactly one branch acts per step, and the next step reads the state
        // afresh.
        const Json state = VantorelLab::DumpGameState();
        if (const Vantorel::DesktopAdNetwork* ads = Vantorel::DesktopAdNetwork::Current();
            ads && ads->Showing())
            return Run("advert", fmt::format("wait {:.2f}", ads->SecondsLeft() + 0.1f));
        // Waits a tenth of a second beyond the time left, so that 4.90 s left gives "wait 5.00"
        // and the next step finds the advert over.
        if (Shown("AcceptButton"))
            return Run("consent", "tap AcceptButton\nwait 1");
        if (!state["popup"].is_null())
            return ClosePopup(state["popup"].get<std::string>());
        const std::string screen = state["screen"].get<std::string>();
        if (screen == "LevelCompleted")
            return LeaveCompletedLevel();
        if (screen == "MainMenu")
            return LeaveMenu();
        if (screen == "LevelLoading") // today's challenge on its way
        {
            // The count goes up before it is compared, so 40 waits are allowed and the next one
            // fails. LeaveMenu sets it back to 0 when it starts a level or a challenge.
            if (++_downloadWaits > MaxDownloadWaits)
                return Fail("download", "the daily challenge was not downloaded");
            return Run("loading", "wait 1");
        }
        // Reached by any screen not handled above; the back key leads towards one that is.
        if (screen != "Game")
            return Run("back", "key Escape\nwait 1");
        const std::string stage = state["tutorialStage"].get<std::string>();
        // The tutorial is followed stage by stage before the plan may draw anything: here it wants
        // the right letter typed, further down a letter taken back or simply time to pass.
        if (stage == "TapOnKeyboard")
            return Run("tutorial", fmt::format("type \"{}\"\nwait 0.5", NextLetter(state)));
        if (stage == "TapToRemove")
            return Run("tutorial", "key Backspace\nwait 0.5");
        if (stage == "HintShowcase" || stage == "FinalTip")
            return Run("tutorial", "wait 4.5");
        // Points into state, so it must not be used once state is gone.
        const Json* word = SelectedWord(state);
        if (!word || (*word)["solved"].get<bool>())
            return Run("wait", "wait 0.5"); // a completed level on its way out
        PlanStep(state, *word);
    }

    void ClosePopup(const std::string& popup)
    {
        // The coins were booked when the video was played, so collecting them books nothing more.
        if (popup == "CollectVideoReward")
            return Run("collect", "tap CollectButton\nwait 1");
        // The draw comes last in the condition, so a random number is used up only when a video
        // could really be watched. Half of those times the popup is closed instead.
        if (popup == "WatchAd" && VantorelManager::RewardedAvailable() && Draw(2) == 0)
        {
            Ledger().WatchVideo(_tariff.WatchVideoReward);
            // After the video, Run must find this popup open; the next step then collects.
            _expectedPopup = "CollectVideoReward";
            return Run("video", "tap WatchButton\nwait 7"); // the stand-in video plays for 5 s
        }
        Run("close " + popup, "key Escape\nwait 0.5");
    }

    /** The celebration plays before the next button shows, unless the player skips it. */
    void LeaveCompletedLevel()
    {
        if (Shown("NextButton"))
            return Run("next level", "tap NextButton\nwait 1.5");
        // Draws only while there is something to skip, so about half of these steps sit through a
        // second of the celebration instead.
        if (Shown("SkipAnimations") && Draw(2) == 0)
            return Run("skip celebration", "tap SkipAnimations\nwait 0.5");
        Run("celebration", "wait 1");
    }

    /**
     * Today's challenge when the plan asked for one (begun or not); completed already, the clock moves on
     * to the next morning for it.
     */
    void LeaveMenu()
    {
        // Reads the wish and clears it in one go, so that a challenge once started is not asked
        // for again.
        if (std::exchange(_wantsDailyChallenge, false))
        {
            if (!Shown("DailyChallengeCountdown"))
            {
                _downloadWaits = 0;
                return Run("daily challenge", "tap DailyChallengeButton\nwait 1.5");
            }
            // The exchange above cleared the wish, but nothing has been started yet. It is set
            // again so that the next visit to this branch, on the new day, taps the challenge.
            _wantsDailyChallenge = true;
            const Engine::DateTime now = Engine::Clock::LocalNow();
            // Start of the next day plus 32400 s: from 14:20 on 1 June the clock goes to 09:00 on
            // 2 June.
            _runner.App().GetFakeClock()->Set(now.Date().AddDays(1).AddSeconds(9 * 3600));
            return Run("next day", "wait 1");
        }
        const VantorelLab::GameController* game = VantorelLab::GameController::Instance();
        // Without a current common level the next one has not arrived yet, and the menu waits for
        // the content timers instead.
        if (game && game->CurrentCommonLevel)
        {
            _downloadWaits = 0;
            return Run("play", "tap CurrentLevelButton\nwait 1.5");
        }
        if (++_downloadWaits > MaxDownloadWaits)
            return Fail("download", fmt::format("level {} was not downloaded", Ledger().Level()));
        Run("download", DownloadWait);
    }

    Action DrawAction()
    {
        uint32_t total = 0;
        for (const auto& [action, weight] : Plan)
            total += weight;
        // Gives 0 to 59 with the present weights. A pick of 41 is not below Solve's 40, leaves 1,
        // and 1 is below Shuffle's 2, so it means Shuffle.
        uint32_t pick = Draw(total);
        for (const auto& [action, weight] : Plan)
        {
            if (pick < weight)
                return action;
            pick -= weight;
        }
        // No pick gets here, since it is always below the sum of the weights; the function still
        // needs a value to return.
        return Action::Solve;
    }

    void PlanStep(const Json& state, const Json& word)
    {
        switch (DrawAction())
        {
        case Action::Solve:
            return Solving(state, "solve", "solve");
        case Action::Shuffle:
            return Run("shuffle", std::string("tap ShuffleButton") + Settle);
        // With no surplus key left there is nothing to remove, so the step solves a word instead.
        case Action::RemoveLetter:
            if (!HasDecoy(state, word))
                return Solving(state, "solve", "solve");
            return Hint(state, "RemoveLetter", false);
        case Action::RevealRandomLetter:
            // When a single box is open, the revealed letter finishes the word and perhaps the
            // level, so the step has to be booked like a solved word.
            return Hint(state, "RevealRandomLetter", OpenBoxes(word) == 1);
        case Action::RevealWord:
            return Hint(state, "RevealWord", true);
        case Action::CoinsButton:
            // The button should bring up the offer of a video; what to do with it is decided by
            // ClosePopup in the next step.
            _expectedPopup = "WatchAd";
            return Run("coins button", "tap GameScreen/Header/AddCoinsButton\nwait 0.5");
        case Action::Pause:
            // Pausing makes the game save, so the ledger marks its present coins and level as the
            // ones a later crash returns to.
            Ledger().Save();
            return Run("pause", "pause\nwait 30\nresume\nwait 1");
        case Action::Restart:
            Ledger().Save();
            return Run("restart", "restart\nwait 2");
        case Action::Crash:
            // Takes the ledger back to its last saved figures, where Check then expects to find
            // the restarted game.
            Ledger().Crash();
            return Run("crash", "crash\nwait 2");
        case Action::Language:
            return ChangeLanguage();
        case Action::Wait:
            return Run("wait", "wait 20");
        case Action::DailyChallenge:
            if (state["level"]["isDaily"].get<bool>())
                return Solving(state, "solve", "solve");
            // Only notes the wish and leaves for the menu; LeaveMenu starts the challenge in a
            // later step.
            _wantsDailyChallenge = true;
            return Run("menu", "key Escape\nwait 1");
        }
    }

    /** A step that solves the selected word; the last one completes the level. */
    void Solving(const Json& state, const std::string& kind, const std::string& script)
    {
        // Counted before the script runs: a single unsolved word means that this step ends the
        // level.
        const bool completes = UnsolvedWords(state) == 1;
        if (completes && state["level"]["isDaily"].get<bool>())
            Ledger().CompleteDailyChallenge(_tariff.DailyChallengeReward);
        else if (completes)
        {
            // The reward must be worked out before the script, while the state still describes the
            // level being completed and not the one after it.
            const auto reward = LevelReward(state["level"]["number"].get<int32_t>());
            if (!reward)
                return Fail(kind, fmt::format("the level's file has no words in \"{}\"", _language));
            Ledger().CompleteLevel(*reward);
        }
        // A completed level needs time to leave the board; otherwise the keys of the next word
        // need to settle.
        Run(kind, script + (completes ? "\nwait 1.5" : Settle));
    }

    void Hint(const Json& state, const std::string& type, bool solvesWord)
    {
        const std::string button = type + "HintButton";
        if (!Shown(button))
            return Solving(state, "solve", "solve"); // the tutorial level offers fewer hints
        const std::string tap = "tap " + button;
        const int64_t price = _tariff.HintPrices.at(type);
        // Coins equal to the price are enough. With fewer, the tap must open the video offer and
        // cost nothing, so no hint is booked.
        if (Ledger().Coins() < price)
        {
            _expectedPopup = "WatchAd";
            return Run("hint without coins", tap + "\nwait 0.5");
        }
        // Booked before Solving, which may add the reward of the level; the check after the script
        // then sees the price and the reward together.
        Ledger().BuyHint(price);
        if (solvesWord)
            return Solving(state, "hint " + type, tap);
        Run("hint " + type, tap + Settle);
    }

    void ChangeLanguage()
    {
        const std::string from = _language;
        // Repeats the draw until the language really changes.
        do
            _language = Languages[Draw(Languages.size())];
        while (_language == from);
        // The change of language saves the game as well. _language already holds the new code,
        // which Check expects in the state and LevelReward uses for the words from here on.
        Ledger().Save();
        Run("language", fmt::format("language {}\nwait 2", _language));
    }

    bool Shown(const std::string& name)
    {
        // Asks the live scene and not the dumped state, so the answer is that of the moment of the
        // call.
        return !Engine::FindScriptObjects(_runner.App().GetScene(), name, false).empty();
    }

    /** The reward of a completed level: its words in the language of the moment, from its file. */
    std::optional<int64_t> LevelReward(int32_t number) const
    {
        // Numbers up to the packed count come from the game's own files, higher ones from the
        // files the content server offers.
        const fs::path file = number <= _packedLevels ? _options.PackedLevels / fmt::format("{}.json", number)
                                                      : _content.LevelFile(number);
        const auto words = WordCount(file, _language);
        if (!words)
            return std::nullopt;
        // A level with 7 words at 5 coins each would earn 35.
        return *words * _tariff.CoinsPerWordReward;
    }

    static const Json* SelectedWord(const Json& state)
    {
        // There may be no level at all, for instance in the menu while the next one is awaited.
        // The pointer returned below leads into the caller's state.
        if (state["level"].is_null())
            return nullptr;
        for (const Json& word : state["level"]["words"])
            if (word["selected"].get<bool>())
                return &word;
        return nullptr;
    }

    static int32_t UnsolvedWords(const Json& state)
    {
        int32_t unsolved = 0;
        for (const Json& word : state["level"]["words"])
            unsolved += word["solved"].get<bool>() ? 0 : 1;
        return unsolved;
    }

    /** Empty boxes of the word: the bot leaves no typed letters behind, so these are all it lacks. */
    static int32_t OpenBoxes(const Json& word)
    {
        int32_t open = 0;
        // An empty box is shown as an underscore: "C__" has two. Counting in UTF-16 makes an
        // accented letter one unit, where UTF-8 would give it two bytes.
        for (const char16_t unit : Engine::Culture::ToUtf16(word["shown"].get<std::string>()))
            open += unit == u'_' ? 1 : 0;
        return open;
    }

    /** Whether the selected word's keyboard still holds more keys than the word has letters. */
    static bool HasDecoy(const Json& state, const Json& word)
    {
        // Spaces and hyphens have no key and are left out of the letters. For a word of 3 letters
        // with 14 keys, 10 of them removed, 4 keys remain and one is surplus; with 11 removed
        // there is none.
        int32_t letters = 0;
        for (const char16_t unit : Engine::Culture::ToUtf16(word["word"].get<std::string>()))
            letters += IsSpecial(unit) ? 0 : 1;
        int32_t keys = 0;
        for (const Json& key : state["level"]["keys"])
            keys += key["state"] == "removed" ? 0 : 1;
        return keys > letters;
    }

    /** The letter of the selected word's first empty box, which the tutorial asks to type. */
    static std::string NextLetter(const Json& state)
    {
        const Json* word = SelectedWord(state);
        if (!word)
            return "";
        // Both texts line up unit by unit, so a position in one is good in the other: for "C__"
        // and "COW" the first underscore is at 1, and the letter is "O".
        const std::u16string shown = Engine::Culture::ToUtf16((*word)["shown"].get<std::string>());
        const std::u16string value = Engine::Culture::ToUtf16((*word)["word"].get<std::string>());
        const size_t at = shown.find(u'_');
        return at == std::u16string::npos ? "" : Engine::Culture::ToUtf8(value.substr(at, 1));
    }

    /** Runs a step's script, then checks the game against the ledger. */
    void Run(const std::string& kind, const std::string& script)
    {
        Do(kind, script);
        // After a script that stopped halfway, the ledger and the game would differ for that
        // reason alone, so the check is left out.
        if (_report.Failures.empty())
            Check(kind);
        // An expected popup holds for one step only: it is set just before Run and forgotten here.
        _expectedPopup.reset();
    }

    void Do(const std::string& kind, const std::string& script)
    {
        // Counted before the script is played, so that a failure in it carries the number of its
        // own step.
        ++_report.Steps;
        ++_report.StepKinds[kind];
        try
        {
            _runner.Execute(script);
        }
        catch (const std::exception& failure)
        {
            // The exception goes no further: it becomes a failure with the whole state beside it,
            // and the loop in Run() ends on that.
            Fail(kind, fmt::format("the driver stopped: {}; the game's state: {}", failure.what(),
                                   VantorelLab::DumpGameState().dump()));
        }
    }

    void Check(const std::string& kind)
    {
        const Json state = VantorelLab::DumpGameState();
        const int64_t coins = state["coins"].get<int64_t>();
        const int32_t level = state["levelNumber"].get<int32_t>();
        // The kind is more than a label: the name "crash" turns on the comparison with the saved
        // figures below.
        const bool crashed = kind == "crash";
        // Keeps the highest value seen, for the report.
        _report.DownloadedMax = std::max(_report.DownloadedMax, state["downloadedCommonMax"].get<int32_t>());
        if (coins != Ledger().Coins())
            Fail(kind, fmt::format("the game has {} coins, the ledger {}", coins, Ledger().Coins()));
        if (level != Ledger().Level())
            Fail(kind, fmt::format("the game is on level {}, the ledger on {}", level, Ledger().Level()));
        // Catches progress that was already saved and then lost.
        if (level < Ledger().SavedLevel())
            Fail(kind, fmt::format("level {} is below the saved level {}", level, Ledger().SavedLevel()));
        if (crashed && (coins != Ledger().SavedCoins() || level != Ledger().SavedLevel()))
            Fail(kind, fmt::format("after the crash: {} coins on level {}, saved were {} on level {}", coins,
                                   level, Ledger().SavedCoins(), Ledger().SavedLevel()));
        if (state["language"] != _language)
            Fail(kind, fmt::format("the game speaks \"{}\", the device \"{}\"", state["language"].dump(),
                                   _language));
        // A closed popup is null in the state and so differs from any name: a popup that failed to
        // open is caught as well as a wrong one.
        if (_expectedPopup && state["popup"] != *_expectedPopup)
            Fail(kind, fmt::format("the popup is {}, not {}", state["popup"].dump(), *_expectedPopup));
        CheckStoreFile(kind, state["store"]);
        // The entries are cleared after each check, so an error is reported in the step that
        // logged it and not again in later ones.
        for (const Engine::LogEntry& entry : _log.Entries())
            if (entry.Level == Engine::LogLevel::Error || entry.Level == Engine::LogLevel::Exception)
                Fail(kind, fmt::format("logged as an error: {}", entry.Message));
        _log.Clear();
        // With steps of 50, the first line comes when the ledger reaches level 50 and the next at
        // 100. The callback is optional.
        if (Ledger().Level() >= _progressAt + ProgressEvery && _options.Progress)
        {
            _progressAt = Ledger().Level();
            _options.Progress(fmt::format("level {}, {} steps, {} coins", _progressAt, _report.Steps, coins));
        }
    }

    /** Every key of the store file against the game's own `store`, as the next start would read it. */
    void CheckStoreFile(const std::string& kind, const Json& store)
    {
        const fs::path file = _options.Work / "data" / "preferences.sqlite";
        // The callback gets the file before it is read here, so anything it does to the file shows
        // in the comparison.
        if (_options.AfterEachStep)
            _options.AfterEachStep(file);
        // Opens the file through a store of its own, so that the values come from the disk and not
        // from the game's memory.
        const Json stored = VantorelLab::DumpStore(Engine::SqlitePreferenceStore(file.string()));
        // Looks for keys that are missing from the file or differ in it; the loop after it looks
        // for keys that only the file holds. Returning at the first difference keeps it to one
        // failure a step.
        for (const auto& [key, value] : store.items())
            if (!stored.contains(key) || stored[key] != value)
                return Fail(kind, fmt::format("the store file holds {} under \"{}\", the game {}",
                                              stored.contains(key) ? stored[key].dump() : "nothing", key,
                                              value.dump()));
        for (const auto& [key, value] : stored.items())
            if (!store.contains(key))
                return Fail(kind, fmt::format("the store file holds {} under \"{}\", the game nothing",
                                              value.dump(), key));
    }

    // Only records the failure and returns, so several may come from one check; the loop in Run()
    // stops when it sees the list is no longer empty.
    void Fail(const std::string& kind, const std::string& what)
    {
        _report.Failures.push_back(
            fmt::format("step {} ({}) on level {}: {}", _report.Steps, kind, Ledger().Level(), what));
    }

    // A reference, so the options must outlive the run.
    const SoakOptions& _options;
    const Tariff _tariff;
    std::mt19937 _random;
    // Declared before the capture: the sinks are set aside before it begins and come back only
    // after it has ended.
    QuietLog _quiet;
    Engine::LogCapture _log;
    SoakReport _report;
    // The language the game is expected to speak, which also picks the word list a reward is
    // counted from.
    std::string _language = "en";
    int32_t _packedLevels = 0;
    // Shared by the wait for a common level and the wait for a daily challenge.
    int32_t _downloadWaits = 0;
    int32_t _progressAt = 0;
    std::optional<std::string> _expectedPopup;
    bool _wantsDailyChallenge = false;
    // Declared before the runner, so the address is known when the game's settings are made, and
    // the content is still there while the runner is being destroyed.
    SoakContent _content;
    Engine::ScriptRunner _runner;
};

} // namespace

SoakOptions RepositorySoak(const fs::path& repository, const fs::path& assets, const fs::path& work,
                           int32_t levels)
{
    SoakOptions options;
    options.Levels = levels;
    options.PackedLevels = repository / "assets/Levels";
    options.ContentSources = repository / "content-src";
    options.Assets = assets;
    // Read from the same assets folder the game runs on, so the ledger and the game work with the
    // same prices.
    options.Settings = assets / "Settings/GameSettings.json";
    options.Work = work;
    return options;
}

SoakReport RunSoak(const SoakOptions& options)
{
    try
    {
        // Constructed inside the try block, because reading the settings and preparing the content
        // can already throw; such a failure becomes a report like any other, and the caller needs
        // no handler.
        SoakRun run(options);
        return run.Run();
    }
    catch (const std::exception& failure) // the settings, the content or the server
    {
        SoakReport report;
        report.Failures.push_back(fmt::format("the soak could not start: {}", failure.what()));
        return report;
    }
}

} // namespace EndToEnd
