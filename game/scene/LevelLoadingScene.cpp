// LevelLoadingScene.cpp
// The level loading screen's objects, components, references and button bindings.
#include "game/scene/LevelLoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/MenuWidgets.h"
#include "game/screens/LevelLoadingScreen.h"
#include "game/ui/UIButton.h"

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using W = MenuWidgets;

constexpr Engine::Vector2 CoinSize{72, 72};

void BuildHeader(LevelLoadingScreen& loading, Engine::RectTransform& screen)
{
    Engine::RectTransform& header = W::AddBackdropAndHeader(screen);
    auto& back = W::Place("BackButton", header, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {120, 120}});
    W::AddButton(back, W::ButtonFace, "\xE2\x80\xB9", [&loading] { loading.OnBack(); }); // U+2039

    // Between the back button and the coins, so a long title never runs under either.
    auto& title = W::Place("TitleText", header, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-90, 0}, {-500, 0}});
    loading.TitleText = &W::AddLocalizedText(title, 54, Color::White(), "common/daily-challenge");

    auto& coins = W::Place("AddCoinsButton", header, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {300, 110}});
    W::AddButton(coins, W::PanelShade, "", [&loading] { loading.OnAddCoins(); });
    W::AddTile(W::Place("CoinIcon", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, CoinSize}), W::CoinGold)
        .SetRaycastTarget(false);
    auto& balance = W::Place("CoinsText", coins, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-120, 0}});
    loading.CoinsText = &W::AddText(balance, 52, Color::White());
    W::AddText(W::Place("Plus", coins, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {60, 80}}), 60,
               W::CoinGold)
        .SetText("+");
}

} // namespace

LevelLoadingScreen& BuildLevelLoadingScreen(Engine::RectTransform& screen, Engine::Canvas& canvas)
{
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& loading = object.AddComponent<LevelLoadingScreen>();
    loading.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    BuildHeader(loading, screen);

    // A calendar leaf with today's date on it.
    auto& leaf = W::Place("DateCard", screen, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -330}, {620, 380}});
    W::AddTile(leaf, Color::White());
    W::AddTile(W::Place("Band", leaf, W::FromTop(0, 110)), W::ChallengeFace);
    auto& date = W::Place("LevelTitleText", leaf, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -55}, {-40, -110}});
    loading.LevelTitleText = &W::AddText(date, 88, W::HeaderShade);

    auto& message = W::Place("CurrentMessage", screen, W::FromTop(790, 330, 100));
    loading.CurrentMessage = &W::AddLocalizedText(message, 54, W::SoftText, "levelloading/challenge-loading");

    auto& back = W::Place("BigBackButton", screen, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1200}, {640, 170}});
    W::AddButton(back, W::ButtonFace, "", [&loading] { loading.OnBack(); });
    W::AddLocalizedText(W::Place("Label", back, RectPlacement::Stretched()), 64, Color::White(),
                        "levelloading/back");
    loading.BigBackButton = &back.GetGameObject();
    back.GetGameObject().SetActive(false);
    return loading;
}

} // namespace VantorelLab
