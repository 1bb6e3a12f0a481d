// GameRun.cpp
// The headless application of the game-level fuzz targets.
#include "fuzz/support/GameRun.h"

#include "engine/core/Application.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/FuzzAssets.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/rules/HintType.h"
#include "game/scene/GameScene.h"

#include <filesystem>

namespace Fuzz
{

namespace
{

// Each run gets a new data folder, so that no store file or download of one run reaches the next.
class DataFolder final
{
public:
    // The folder exists before the path points at it, so whatever asks for persistent data
    // afterwards already finds this run's folder.
    DataFolder() : _path(MakeScratchFolder("data")) { Engine::PersistentData::SetPath(_path); }
    // The path is cleared before the folder is removed, so persistent data never points at a
    // deleted folder.
    ~DataFolder()
    {
        Engine::PersistentData::SetPath("");
        std::filesystem::remove_all(_path);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::string _path;
};

} // namespace

void RunApplication(const std::function<void(Engine::IPreferenceStore&)>& fill,
                    const std::function<void(Engine::Application&)>& play)
{
    SetUpProcess();
    // Declared before the application and so destroyed after it: the application can still reach
    // its data folder while it shuts down.
    const DataFolder dataFolder;
    Engine::Application application;
    // Filled before `play` builds any scene, because controllers read stored values as early as
    // their creation.
    fill(Engine::Preferences::Current());
    // A failure in `play`, scene building included, ends here, so the last frame still runs.
    Dispatch([&] { play(application); });
    application.RunFrames(1);
}

void RunGame(const std::function<void(Engine::IPreferenceStore&)>& fill,
             const std::function<void(Controllers&)>& play)
{
    RunApplication(fill, [&play](Engine::Application& application) {
        const VantorelLab::GameSceneObjects scene =
            VantorelLab::BuildGameScene(application.GetScene(), {.Interface = false});
        application.RunFrames(1);
        Controllers controllers{*scene.Remote, *scene.Game, *scene.Daily};
        Dispatch([&] { play(controllers); });
    });
}

void PlayCurrentLevel(VantorelLab::GameController& game)
{
    using VantorelLab::HintType;
    for (const HintType hint : {HintType::RemoveLetter, HintType::RevealRandomLetter, HintType::RevealWord})
        Dispatch([&] {
            if (game.CanUseHint(hint))
                game.UseHint(hint);
        });
    // Every key of every word in turn: each is placed, checked, or refused as the rules say.
    for (int32_t round = 0; round < 64 && game.CurrentLevel && game.CurrentLevel->GetSelectedWord(); ++round)
    {
        // Kept to compare by address: a click may complete the word or end the level, and the
        // remaining keys are then skipped.
        VantorelLab::Word* word = game.CurrentLevel->GetSelectedWord();
        for (VantorelLab::KeyboardLetter& key : word->KeyboardLetters)
            if (game.CurrentLevel && game.CurrentLevel->GetSelectedWord() == word)
                Dispatch([&] { game.OnKeyboardLetterClick(key); });
        // Still selected, so clicking the keys in their order did not solve the word: it is
        // emptied and revealed instead.
        if (game.CurrentLevel && game.CurrentLevel->GetSelectedWord() == word)
        {
            Dispatch([&] { game.ClearSelectedWordLetters(); });
            // `Engine::Dispatch` is called directly for its result, which the wrapper drops. With
            // no hint left or a failed one, further rounds would only repeat this one.
            if (!game.CanUseHint(HintType::RevealWord) ||
                !Engine::Dispatch([&] { game.UseHint(HintType::RevealWord); }))
                return;
        }
    }
}

} // namespace Fuzz
