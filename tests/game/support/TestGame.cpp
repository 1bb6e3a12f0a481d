// TestGame.cpp
// Starting the game headless under a test's stand-ins, driving it as a player would, and its end.
#include "tests/game/support/TestGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Input.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/rules/GameController.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/views/UIController.h"
#include "tests/game/support/PlayedSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace GameTests
{

// Emplacing `_ownFolder` in the initializer list creates the temporary folder before the body
// reads its path. It is declared ahead of the shell and the levels, so it is destroyed after them,
// and the save made by the quit in the destructor still has its folder.
TestGame::TestGame(TestGameOptions options) : _ownFolder(std::in_place)
{
    _dataFolder = _ownFolder->Path();
    Start(std::move(options));
}

// `_ownFolder` stays empty here, so the run does not own the folder it was given.
TestGame::TestGame(const std::string& dataFolder, TestGameOptions options) : _dataFolder(dataFolder)
{
    Start(std::move(options));
}

// The order matters: the shell has to exist before its preferences can be written, the preferences
// must hold the consent and the prepared save before the builder runs, and `BeforeStart` needs the
// built objects but must come ahead of the first frame.
void TestGame::Start(TestGameOptions options)
{
    Engine::EngineSettings settings;
    settings.Headless = true;
    settings.DataDir = _dataFolder;
    settings.AssetsDir = options.AssetsFolder;
    settings.Width = options.Width;
    settings.Height = options.Height;
    settings.SafeArea = options.SafeArea;
    settings.Language = options.Language;
    settings.Seed = options.Seed;
    settings.ClockStart = options.Clock;
    settings.ContentUrl = options.ContentUrl;
    _shell = Engine::SdlShell::Create(settings);
    if (!_shell)
        throw std::runtime_error("no headless shell");
    if (options.Consented)
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
    // Called after the consent is written, so a test can still change that key.
    if (options.Prepare)
        options.Prepare(Engine::Preferences::Current());
    // The opener captures `this`, which is why the destructor has to clear it. It records the
    // address and returns true without opening a page.
    Engine::AppInfo::SetUrlOpener([this](const std::string& url) {
        OpenedUrls.push_back(url);
        return true;
    });
    // Assigns only the base part of this object, which fills the builder's members such as `Game`
    // and `Screens` and leaves the run's own members alone.
    static_cast<VantorelLab::GameSceneObjects&>(*this) =
        VantorelLab::BuildGameScene(App().GetScene(), options.Scene);
    if (options.BeforeStart)
        options.BeforeStart(*this);
    // The controllers start and the home screen shows; the screens, which the screen controller
    // activates then, start in the next frame.
    Frame(options.Scene.Interface ? 2 : 1);
}

// The quit needs the application, so it precedes the release of the shell. `_levels` is destroyed
// after this body, so the levels outlive the scene whose controller was handed plain pointers to
// them.
TestGame::~TestGame()
{
    if (QuitsAtEnd)
        App().Quit();
    _shell.reset();
    // The bridge is static: the next run of the game in this process sets it up afresh.
    VantorelManager::Shutdown();
    Engine::AppInfo::SetUrlOpener(nullptr);
    Engine::PersistentData::SetPath("");
    Engine::Resources::SetRoot("");
    Engine::EngineSettings::Use({});
}

Engine::Application& TestGame::App()
{
    return _shell->GetApplication();
}
Engine::Input& TestGame::Input()
{
    return App().GetService<Engine::Input>();
}
Engine::FakeClock& TestGame::Clock()
{
    return *App().GetFakeClock();
}
void TestGame::Frame(int count)
{
    App().RunFrames(count);
}
void TestGame::Seconds(double seconds)
{
    App().AdvanceSeconds(seconds);
}

// The deadline uses the real clock, since work such as a download does not follow the fake one,
// and the short sleep leaves other threads time to progress. `done` is called again after the
// loop, so it should have no side effects. If it holds from the start, no frame is run.
void TestGame::RunUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
    {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // A failed assertion returns from this function only; the calling test goes on unless it
    // checks for the fatal failure itself.
    ASSERT_TRUE(done());
}

// The first frame brings the layout up to date, and the last one processes both touches. A rect at
// (100, 40) sized 200 x 60 is touched at (200, 70).
void TestGame::Tap(const Engine::RectTransform& rect)
{
    Frame();
    const Engine::Rect area = rect.WorldRect();
    const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    Input().FeedTouch(0, Engine::TouchPhase::Began, centre);
    Input().FeedTouch(0, Engine::TouchPhase::Ended, centre);
    Frame();
}

void TestGame::Tap(const Engine::GameObject& object)
{
    // The cast is unchecked: `object` must be a UI object whose transform is a `RectTransform`.
    Tap(static_cast<const Engine::RectTransform&>(object.GetTransform()));
}

void TestGame::PressBack()
{
    Input().FeedBackKey();
    Frame();
}

std::optional<VantorelLab::ScreenNames> TestGame::CurrentScreen() const
{
    return Screens ? Screens->CurrentScreenId() : std::nullopt;
}

// A run without a popup controller and one with no popup open both give an empty result.
std::optional<VantorelLab::PopupNames> TestGame::CurrentPopup() const
{
    if (!Popups || !Popups->CurrentPopup())
        return std::nullopt;
    return Popups->CurrentPopup()->Id();
}

const std::string& TestGame::Shown(const Engine::Localize& localize)
{
    return localize.GetGameObject().GetComponent<Engine::Text>()->GetText();
}

std::vector<std::string> TestGame::TakeSounds()
{
    // The qualification is needed: the unqualified name would find this member instead of the free
    // function.
    return GameTests::TakeSounds(App());
}

bool TestGame::SaveFrame(const std::string& name)
{
    return _shell->SaveFrame(FramePath(name));
}

std::string TestGame::FramePath(const std::string& name)
{
    // The link names the running executable, so each test program saves into its own folder and
    // equal frame names do not collide between programs. It relies on Linux's `/proc`.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").filename();
    const std::filesystem::path folder = std::filesystem::path(WORDFRAME_FRAMES_ROOT) / program;
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

VantorelLab::Level& TestGame::Play(const std::string& contents, bool dailyChallenge)
{
    auto data = VantorelLab::LevelData::FromResources(contents);
    data->IsDailyChallenge = dailyChallenge;
    if (dailyChallenge)
        data->DailyChallengeKey = "20260101";
    // The data is moved away here, so its fields are set above. Holding each level by `unique_ptr`
    // keeps its address stable when the vector grows.
    _levels.push_back(std::make_unique<VantorelLab::Level>(std::move(data)));
    VantorelLab::Level& level = *_levels.back();
    Game->PlayLevel(&level);
    // A level other than the tutorial opens behind an interstitial advert, which takes taps.
    Seconds(Vantorel::Settings::Get().interstitialSeconds + 0.1);
    return level;
}

// The selected word is asked for again after each word is spelled, and the loop ends when none is
// selected. It spells from the first letter, so a word whose keys are already used up makes
// `FreeKey` throw.
void TestGame::SolveLevel()
{
    while (VantorelLab::Word* word = Game->CurrentLevel->GetSelectedWord())
        for (const char16_t letter : word->Value)
            Game->OnKeyboardLetterClick(FreeKey(*word, letter));
}

VantorelLab::Level& TestGame::Complete(const std::string& contents, bool dailyChallenge)
{
    VantorelLab::Level& level = Play(contents, dailyChallenge);
    SolveLevel();
    // This wait has no deadline and needs the interface: an empty `CurrentScreen()` also compares
    // unequal.
    while (CurrentScreen() != VantorelLab::ScreenNames::LevelCompleted)
        Frame();
    return level;
}

// Starts no request itself; it only runs frames until the maximum equals `expected`.
void TestGame::FetchMasterFile(int expected)
{
    RunUntil([&] { return Remote->GetMaxRemoteLevel() == expected; });
}

int TestGame::FlyingCoins() const
{
    int flying = 0;
    for (const Engine::GameObject* coin : UI->AnimatedCoinsPool)
        flying += coin->ActiveSelf() ? 1 : 0;
    return flying;
}

VantorelLab::Word& TestGame::WordAt(size_t index) const
{
    return Game->CurrentLevel->CurrentProgress()->Words.at(index);
}

// Skipping placed keys is what makes repeated letters work: for ELEPHANT the second E gets the
// other E key, once the first has a `PutIndex` of 0 or more.
VantorelLab::KeyboardLetter& TestGame::FreeKey(VantorelLab::Word& word, char16_t letter)
{
    for (VantorelLab::KeyboardLetter& key : word.KeyboardLetters)
        if (key.Value[0] == letter && key.PutIndex < 0 && !key.HintUsed)
            return key;
    throw std::logic_error("no free key for the letter");
}

// `PutIndex` counts positions in `Value`, so for OWL with only the W placed at 1 the result is
// "OL".
std::u16string TestGame::Untyped(const VantorelLab::Word& word)
{
    std::u16string letters;
    for (int32_t position = 0; position < static_cast<int32_t>(word.Value.size()); ++position)
    {
        const bool taken = std::any_of(word.KeyboardLetters.begin(), word.KeyboardLetters.end(),
                                       [&](const auto& key) { return key.PutIndex == position; });
        if (word.IsLetterPosition(position) && !taken)
            letters += word.Value[static_cast<size_t>(position)];
    }
    return letters;
}

} // namespace GameTests
