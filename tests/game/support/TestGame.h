// TestGame.h
// The game's own scene, or its controllers alone, built by the game's builder in a headless shell
// over a fresh data folder: what every test and benchmark that needs the game stands on.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Input.h"
#include "game/scene/GameScene.h"
#include "game/ui/PopupNames.h"
#include "game/ui/ScreenNames.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class FakeClock;
class GameObject;
class Localize;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{
class Level;
struct KeyboardLetter;
class Word;
} // namespace VantorelLab

namespace GameTests
{

/** A closed loopback port: every download fails at once. */
inline constexpr const char* Unreachable = "http://127.0.0.1:1";

/** The stand-ins a run of the game starts with; the defaults are a first start on a 540 x 960 phone. */
struct TestGameOptions
{
    int Width = 540;
    int Height = 960;
    /** The display's cut-outs; none: a display without any. */
    std::optional<Engine::SafeAreaInsets> SafeArea{};
    /** The device's language. */
    std::string Language = "en";
    /** Where the fake wall clock starts; none: the engine's fixed start. */
    std::optional<Engine::DateTime> Clock{};
    uint32_t Seed = 7;
    /** The content server's address, in place of the settings'. */
    std::string ContentUrl = Unreachable;
    std::string AssetsFolder = WORDFRAME_GAME_ASSETS;
    /** The player has given consent before: no consent popup lies over the game and takes its taps. */
    bool Consented = false;
    /** Runs on the opened store before the scene is built, as an earlier run's save would be there. */
    std::function<void(Engine::IPreferenceStore&)> Prepare{};
    /**
     * The builder's own settings: a forced language, the game's settings (which take `ContentUrl`
     * as the packed ones do), the controllers alone.
     */
    VantorelLab::GameSceneSettings Scene{};
    /** Runs on the built scene before its first frame, to tune a controller before it starts. */
    std::function<void(VantorelLab::GameSceneObjects&)> BeforeStart{};
};

/**
 * The game's controllers alone over `assetsFolder`, in `language` (forced, so that the save is
 * read under its keys), with the settings' defaults for a test to change.
 */
inline TestGameOptions ControllersIn(const std::string& assetsFolder, const std::string& language = "en")
{
    return {
        .AssetsFolder = assetsFolder,
        .Scene = {.ForceLanguageCode = language, .Game = VantorelLab::GameSettings{}, .Interface = false}};
}

/**
 * One run of the game as the executable builds it; the objects the builder made are its members,
 * by the builder's names. The start calls, and the first screen's own start in the frame after,
 * have run when it is made; pages the game opens are recorded in `OpenedUrls`. Its end quits the game (which
 * saves into the data folder) and sets the engine's statics back, so that the next run in the
 * process starts afresh.
 */
class TestGame : public VantorelLab::GameSceneObjects
{
public:
    /** A run over a fresh data folder of its own. */
    explicit TestGame(TestGameOptions options = {});
    /** A run over `dataFolder`, which outlives it: a second run reopens what the first one saved. */
    TestGame(const std::string& dataFolder, TestGameOptions options = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    Engine::Application& App();
    Engine::SdlShell& Shell() { return *_shell; }
    Engine::Input& Input();
    Engine::FakeClock& Clock();
    const std::string& DataFolder() const { return _dataFolder; }

    void Frame(int count = 1);
    void Seconds(double seconds);
    /** Runs frames until `done`, and fails the test if that takes over twenty seconds of real time. */
    void RunUntil(const std::function<bool()>& done);

    /** A finger down and up on the middle of `rect`, after a frame has laid it out. */
    void Tap(const Engine::RectTransform& rect);
    void Tap(const Engine::GameObject& object);
    /** The phone's back key. */
    void PressBack();
    std::optional<VantorelLab::ScreenNames> CurrentScreen() const;
    std::optional<VantorelLab::PopupNames> CurrentPopup() const;
    /** The text a localized text shows now. */
    static const std::string& Shown(const Engine::Localize& localize);
    /** The sounds played since the last call, by item ID. */
    std::vector<std::string> TakeSounds();
    /** Saves the last frame at `FramePath(name)`. */
    bool SaveFrame(const std::string& name);
    /** Where a frame saved as `name` stays for a person to look at: build/frames/<test program>/`name`. */
    static std::string FramePath(const std::string& name);

    /**
     * Plays a level of `contents` (as a daily challenge, if asked) through the game controller and
     * waits out the interstitial advert that opens it. The level lives as long as the run.
     */
    VantorelLab::Level& Play(const std::string& contents, bool dailyChallenge = false);
    /** Spells every word of the level being played on its keys, in order. */
    void SolveLevel();
    /** Plays and solves `contents`, and waits until the level completed screen has just been shown. */
    VantorelLab::Level& Complete(const std::string& contents, bool dailyChallenge = false);
    /** Waits for the master file check of the first frame to learn the server's maximum. */
    void FetchMasterFile(int expected);
    /** The pooled coins that fly now. */
    int FlyingCoins() const;
    VantorelLab::Word& WordAt(size_t index) const;
    /** The first free key of `word` (not placed, not fixed by a hint) that shows `letter`. */
    static VantorelLab::KeyboardLetter& FreeKey(VantorelLab::Word& word, char16_t letter);
    /** The word's letters that are still to be typed, in board order. */
    static std::u16string Untyped(const VantorelLab::Word& word);

    std::vector<std::string> OpenedUrls;
    /** Off: the run ends as a killed process would, without the quit and its save. */
    bool QuitsAtEnd = true;

    /** Every line logged since the run began. */
    Engine::LogCapture Log;

private:
    void Start(TestGameOptions options);

    std::optional<EngineTests::TempFolder> _ownFolder;
    std::string _dataFolder;
    std::unique_ptr<Engine::SdlShell> _shell;
    std::vector<std::unique_ptr<VantorelLab::Level>> _levels;
};

} // namespace GameTests
