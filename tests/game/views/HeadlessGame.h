// HeadlessGame.h
// A headless window for a game run of the views' and screens' tests and benchmarks: its shell over
// a data folder of its own, canvases, taps, the back key, sounds, and levels played through the game
// controller.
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
#include "tests/game/support/PlayedSounds.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ViewsTest
{

/**
 * The window and the game's assets; a scene of the tests' own is built on it, with `Game` set.
 * The levels it plays live as long as the run, which saves them when it ends.
 */
class HeadlessGame
{
public:
    HeadlessGame(int width, int height)
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS); // fonts, the tile, sounds and texts
        _shell = Engine::SdlShell::Create(EngineTests::HeadlessSettings(_data.Path(), width, height));
        if (!_shell)
            throw std::runtime_error("no headless shell");
        Engine::Random::Seed(7);
        // Consent given before: no consent popup lies over the game and takes its taps.
        Engine::Preferences::Current().SetInt(Vantorel::GDPRManager::ConsentKey, 1);
    }
    ~HeadlessGame()
    {
        App().Quit();
        _shell.reset();
        // The bridge is static: the next run of the game in this process sets it up afresh.
        VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    Engine::SdlShell& Shell() { return *_shell; }
    void Frame(int count = 1) { App().RunFrames(count); }
    void Seconds(double seconds) { App().AdvanceSeconds(seconds); }

    /** Plays `contents` (as a daily challenge, if asked) and waits out the advert that comes with it. */
    VantorelLab::Level& Play(const std::string& contents, bool dailyChallenge = false)
    {
        auto data = VantorelLab::LevelData::FromResources(contents);
        data->IsDailyChallenge = dailyChallenge;
        if (dailyChallenge)
            data->DailyChallengeKey = "20260101";
        _levels.push_back(std::make_unique<VantorelLab::Level>(std::move(data)));
        VantorelLab::Level& level = *_levels.back();
        Game->PlayLevel(&level);
        // A level other than the tutorial opens behind an interstitial advert, which takes taps.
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

    VantorelLab::Word& WordAt(size_t index) const
    {
        return Game->CurrentLevel->CurrentProgress()->Words.at(index);
    }
    /** The first free key of `word` that shows `letter`. */
    static VantorelLab::KeyboardLetter& FreeKey(VantorelLab::Word& word, char16_t letter)
    {
        for (VantorelLab::KeyboardLetter& key : word.KeyboardLetters)
            if (key.Value[0] == letter && key.PutIndex < 0 && !key.HintUsed)
                return key;
        throw std::logic_error("no free key for the letter");
    }

    VantorelLab::GameController* Game = nullptr;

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

} // namespace ViewsTest
