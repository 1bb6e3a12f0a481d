// HeadlessGame.h
// A headless window for the tests that build the game's scene: the shell over a temporary data
// folder, the game's packed assets, frames and seconds, taps, levels played, sounds and saved frames.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/rules/GameController.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/sdl/HeadlessShell.h"
#include "tests/game/support/PlayedSounds.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameTests
{

/**
 * The shell of a `width` x `height` headless window with consent given, before any scene object
 * exists. A fixture builds its scene in its constructor and then runs its first frame.
 */
class HeadlessGame
{
public:
    HeadlessGame(int width, int height)
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        _shell = Engine::SdlShell::Create(EngineTests::HeadlessSettings(_data.Path(), width, height));
        if (!_shell)
            throw std::runtime_error("no headless shell");
        Engine::Random::Seed(7);
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
    }
    virtual ~HeadlessGame()
    {
        App().Quit();
        _shell.reset();
        VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    Engine::SdlShell& Shell() { return *_shell; }
    Engine::FakeClock& Clock() { return *App().GetFakeClock(); }
    void Frame(int count = 1) { App().RunFrames(count); }
    void Seconds(double seconds) { App().AdvanceSeconds(seconds); }

    /**
     * Plays `contents` (as a daily challenge, if asked) through `game` as the game controller does
     * and waits out the advert that comes with it.
     */
    VantorelLab::Level& Play(VantorelLab::GameController& game, const std::string& contents,
                             bool dailyChallenge)
    {
        auto data = VantorelLab::LevelData::FromResources(contents);
        data->IsDailyChallenge = dailyChallenge;
        if (dailyChallenge)
            data->DailyChallengeKey = "20260101";
        _levels.push_back(std::make_unique<VantorelLab::Level>(std::move(data)));
        VantorelLab::Level& level = *_levels.back();
        game.PlayLevel(&level);
        Seconds(Vantorel::Settings::Get().interstitialSeconds + 0.1);
        return level;
    }
    /** A finger down and up on the middle of `rect`, after a frame has laid it out. */
    void Tap(const Engine::RectTransform& rect)
    {
        Frame();
        const Engine::Rect area = rect.WorldRect();
        const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        auto& input = App().GetService<Engine::Input>();
        input.FeedTouch(0, Engine::TouchPhase::Began, centre);
        input.FeedTouch(0, Engine::TouchPhase::Ended, centre);
        Frame();
    }
    void PressBack()
    {
        App().GetService<Engine::Input>().FeedBackKey();
        Frame();
    }
    /** The sounds played since the last call, by name. */
    std::vector<std::string> TakeSounds() { return GameTests::TakeSounds(App()); }
    /** Where saved frames stay for a person to look at. */
    static std::string FramePath(const std::string& name)
    {
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        return (std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string();
    }

protected:
    /** A root canvas at the reference 1080 x 1920; the higher `sortOrder` draws on top. */
    Engine::GameObject& AddCanvas(const std::string& name, int sortOrder)
    {
        Engine::GameObject& root =
            App().GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
        root.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        root.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        return root;
    }
    Engine::RectTransform& AddStretched(const std::string& name, Engine::GameObject& parent)
    {
        return Engine::CreateUIObject(App().GetScene(), name, &parent.GetTransform(),
                                      Engine::RectPlacement::Stretched());
    }

private:
    EngineTests::TempFolder _data;
    std::unique_ptr<Engine::SdlShell> _shell;
    std::vector<std::unique_ptr<VantorelLab::Level>> _levels;
};

} // namespace GameTests
