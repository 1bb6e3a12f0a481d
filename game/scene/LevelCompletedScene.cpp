// LevelCompletedScene.cpp
// The level completed screen's objects, components, references and button bindings.
#include "game/scene/LevelCompletedScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/MenuWidgets.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/ui/UIButton.h"

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using W = MenuWidgets;

// The game screen's layout above the board, so that both screens show the photo in one place.
constexpr float PhotoTop = 160;
constexpr float PhotoHeight = 600;
// Below the borrowed board, which ends 1335 units from the top.
constexpr float CongratulationsTop = 1350;
constexpr float EarnedTop = 1490;
constexpr float NextTop = 1660;
// The celebration's glow lights the screen from the board's lower edge down.
constexpr float CelebrationTop = 1335;
constexpr float ReferenceHeight = 1920;

constexpr Color PhotoMat{0.05f, 0.06f, 0.09f, 1};
constexpr Engine::Vector2 CoinSize{72, 72};

/** The title in the middle of the header and the balance on the right, which opens the video offer. */
void BuildHeader(LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    auto& header = W::Place("Header", screen, W::FromTop(0, W::HeaderHeight));
    W::AddImage(header, W::HeaderShade);
    auto& title = W::Place("Title", header, W::At({0, 0}, {560, W::HeaderHeight}));
    completed.TitleText = &W::AddText(title, 60, Color::White());
    completed.TitleTextLocalize = &title.GetGameObject().AddComponent<Engine::Localize>();
    completed.TitleParamsManager = &title.GetGameObject().AddComponent<Engine::LocalizeParameters>();

    auto& coins = W::Place("AddCoinsButton", header, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {300, 110}});
    W::AddButton(coins, W::PanelShade, "", [&completed] { completed.OnAddCoins(); });
    auto& icon = W::Place("CoinIcon", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, CoinSize});
    W::AddTile(icon, W::CoinGold).SetRaycastTarget(false);
    completed.HeaderCoinIcon = &icon;
    auto& balance = W::Place("Coins", coins, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-120, 0}});
    completed.CoinsText = &W::AddText(balance, 52, Color::White());
    W::AddText(W::Place("Plus", coins, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {60, 80}}), 60,
               W::CoinGold)
        .SetText("+");
}

void BuildPhoto(LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    auto& frame = W::Place("PhotoFrame", screen, W::FromTop(PhotoTop, PhotoHeight, 20));
    W::AddImage(frame, PhotoMat).SetRaycastTarget(false);
    auto& photo = W::Place("Photo", frame, RectPlacement::Stretched());
    completed.CompletedLevelPhoto = &W::AddImage(photo, Color::White());
    completed.CompletedLevelPhoto->SetPreserveAspect(true);
    completed.CompletedLevelPhoto->SetRaycastTarget(false);
}

/** The congratulations, the earned amount with its coin and the next button, below the board. */
void BuildReward(LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    auto& congratulations = W::Place("CongratulationsText", screen, W::FromTop(CongratulationsTop, 120));
    W::AddText(congratulations, 84, W::CoinGold).SetText("Well done!");
    completed.CongratulationsText = &congratulations.GetGameObject();

    auto& earnedRow = W::Place("EarnedCoins", screen, W::FromTop(EarnedTop, 130));
    auto& panel = W::Place("EarnedCoinsPanel", earnedRow, W::At({0, 0}, {340, 120}));
    W::AddTile(panel, W::PanelShade).SetRaycastTarget(false);
    auto& icon = W::Place("EarnedCoinIcon", panel, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, CoinSize});
    W::AddTile(icon, W::CoinGold).SetRaycastTarget(false);
    completed.EarnedCoinIcon = &icon;
    auto& amount = W::Place("EarnedCoinsText", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0}});
    completed.EarnedCoinsText = &W::AddText(amount, 64, W::CoinGold);
    completed.EarnedCoinsPanel = &panel;

    auto& next = W::Place("NextButton", screen, W::FromTop(NextTop, 170, 240));
    W::AddButton(next, W::PlayFace, "", [&completed] { completed.OnNext(); });
    completed.NextButtonCanvasGroup = &next.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& label = W::Place("Label", next, RectPlacement::Stretched());
    completed.NextButtonLocalize = &W::AddLocalizedText(label, 64, Color::White(), "levelcompleted/next");
    completed.NextButtonParamsManager = &label.GetGameObject().AddComponent<Engine::LocalizeParameters>();
}

} // namespace

LevelCompletedObjects BuildLevelCompletedScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                                Engine::Transform& wordBoardContainer)
{
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& completed = object.AddComponent<LevelCompletedScreen>();
    completed.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    completed.WordBoardContainer = &wordBoardContainer;
    // The backdrop is the screen's own picture: the borrowed board, its first child, draws above it.
    W::AddImage(screen, W::Backdrop);
    // A tap anywhere but on the buttons cuts the celebration short; it lies above the board, whose
    // boxes must not take taps on a finished level.
    auto& skip = W::Place("SkipAnimations", screen, RectPlacement::Stretched());
    // A plain button with no target graphic: the game's button would make its clear picture opaque.
    W::AddImage(skip, Color::Clear());
    auto& skipButton = skip.GetGameObject().AddComponent<Engine::Button>();
    skipButton.OnClick().Subscribe([&completed] { completed.OnSkipAnimations(); });
    auto& celebration = W::Place("CelebrationLayer", screen, {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0}});
    celebration.SetAnchorMax({1, 1 - CelebrationTop / ReferenceHeight});
    BuildHeader(completed, screen);
    BuildPhoto(completed, screen);
    BuildReward(completed, screen);
    return {completed, celebration};
}

} // namespace VantorelLab
