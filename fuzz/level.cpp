// level.cpp
// Fuzz target: a level's JSON, as packed or downloaded, judged by the playability rule and, when it
// passes, set up, drawn on the word board and keyboard, and played to its end.
#include "game/level/Level.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/level/LevelData.h"
#include "game/level/PlayabilityRule.h"
#include "game/rules/GameController.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/storage/GameSave.h"
#include "game/ui/Theme.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/WordBoard.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// The game screen's board and keyboard on a canvas of the reference size, drawn from the level being
// played as the screen draws them on opening.
void DrawBoardAndKeyboard(Engine::Scene& scene, const VantorelLab::Level& level)
{
    Engine::GameObject& root =
        scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    auto& screen = Engine::CreateUIObject(scene, "GameScreen", &root.GetTransform(),
                                          {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& boardArea = Engine::CreateUIObject(scene, "BoardContainer", &screen,
                                             {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, 1000}});
    auto& keyboardArea = Engine::CreateUIObject(scene, "KeyboardArea", &screen,
                                                {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 460}});
    const VantorelLab::Theme theme;
    VantorelLab::WordBoard& board =
        VantorelLab::GameViewsBuilder::BuildWordBoard(boardArea, canvas, screen, theme);
    VantorelLab::DedicatedKeyboard& keyboard =
        VantorelLab::GameViewsBuilder::BuildDedicatedKeyboard(keyboardArea, canvas, theme);
    board.UpdateBoardSize();
    keyboard.UpdateBoardSize();
    board.Initialize(level);
    board.UpdateRender();
    keyboard.UpdateRender(level.GetSelectedWord(), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Fuzz::Text(data, size));
    // The game plays no downloaded level that fails the rule, and the checker ships none.
    if (!VantorelLab::PlayabilityRule::ContentsFaults(*VantorelLab::LevelData::ForChecking(text)).empty())
        return 0;
    VantorelLab::Level level(VantorelLab::LevelData::FromResources(text));
    Fuzz::RunGame([](Engine::IPreferenceStore&) {},
                  [&level, &text](Fuzz::Controllers& run) {
                      run.Game.PlayLevel(&level);
                      DrawBoardAndKeyboard(run.Game.GetScene(), level);
                      // What a pause would store must restore exactly the same fixed keys.
                      const auto save = VantorelLab::GameSave::GenerateLevelSave(level.CurrentProgress());
                      VantorelLab::Level again(VantorelLab::LevelData::FromResources(text));
                      again.InitializeLevel(VantorelLab::GameSave{1, 0, save, std::nullopt});
                      const auto restored = VantorelLab::GameSave::GenerateLevelSave(again.CurrentProgress());
                      if (save && restored && nlohmann::json(*save) != nlohmann::json(*restored))
                      {
                          std::fprintf(stderr, "saved %s, restored %s\n",
                                       nlohmann::json(*save).dump().c_str(),
                                       nlohmann::json(*restored).dump().c_str());
                          std::abort();
                      }
                      Fuzz::PlayCurrentLevel(run.Game);
                      run.Game.CurrentLevel = nullptr;
                      run.Game.CurrentCommonLevel = nullptr;
                  });
    return 0;
}
