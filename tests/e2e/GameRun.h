// GameRun.h
// The real game's scene in a headless shell over a data folder of the test's own.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Input.h"
#include "game/level/Word.h"
#include "game/scene/GameScene.h"
#include "game/services/vantorel/VantorelManager.h"
#include "tests/support/HeadlessShell.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace EndToEnd
{

/** The word's letters that are still to be typed, in board order. */
inline std::u16string Untyped(const VantorelLab::Word& word)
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

/**
 * One run of the game as the executable builds it, on a `width` x `height` headless window with
 * `language` as the device's, `insets` as its cut-outs, a fixed seed and a content server that
 * refuses every connection.
 * `prepare` runs on the opened store before the scene wakes, as an earlier run's save would be there.
 */
class GameRun final
{
public:
    explicit GameRun(const std::string& dataFolder, VantorelLab::GameSceneSettings scene = {},
                     const std::function<void(Engine::IPreferenceStore&)>& prepare = {}, int width = 540,
                     int height = 960, const std::string& language = "en",
                     std::optional<Engine::SafeAreaInsets> insets = {})
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(dataFolder, width, height);
        settings.Language = language;
        settings.SafeArea = insets;
        settings.Seed = 7;
        settings.ContentUrl = "http://127.0.0.1:1"; // a closed loopback port
        _shell = Engine::SdlShell::Create(settings);
        if (!_shell)
            throw std::runtime_error("no headless shell");
        if (prepare)
            prepare(Engine::Preferences::Current());
        VantorelLab::BuildGameScene(App().GetScene(), scene);
        Frame(); // the start calls
    }
    ~GameRun()
    {
        App().Quit();
        _shell.reset();
        VantorelManager::Shutdown();
        Engine::Resources::SetRoot("");
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Engine::Application& App() { return _shell->GetApplication(); }
    Engine::SdlShell& Shell() { return *_shell; }
    Engine::Input& Input() { return App().GetService<Engine::Input>(); }
    void Frame(int count = 1) { App().RunFrames(count); }
    void Seconds(double seconds) { App().AdvanceSeconds(seconds); }

    /** Saves the last frame where a person can look at it. */
    bool SaveFrame(const std::string& name) const
    {
        std::filesystem::create_directories(WORDFRAME_FRAMES_DIR);
        return _shell->SaveFrame((std::filesystem::path(WORDFRAME_FRAMES_DIR) / name).string());
    }

private:
    std::unique_ptr<Engine::SdlShell> _shell;
};

} // namespace EndToEnd
