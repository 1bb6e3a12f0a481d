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
#include "game/scene/PhotoPlaceScene.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/ui/ReturnKeyButton.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using W = Widgets;

// Hung from the bottom, as the game screen's hint row is, below the borrowed board, whose room
// ends 585 units above the bottom on a screen of any height.
constexpr float CongratulationsBottom = 440;
constexpr float EarnedBottom = 290;
constexpr float NextBottom = 80;
// The celebration's glow lights the screen from the board's lower edge down.
constexpr float CelebrationHeight = 585;

/** The title in the middle of the header and the balance on the right, which opens the video offer. */
void BuildHeader(const Widgets& w, LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& header = W::Place("Header", screen, W::FromTop(0, theme.Size.HeaderHeight));
    W::AddImage(header, theme.Palette.Header);
    auto& title = W::Place("Title", header, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {-560, 0}});
    completed.TitleText = &w.AddTitle(title, theme.Type.HeaderTitle, theme.Palette.TextOnDark);
    completed.TitleTextLocalize = &title.GetGameObject().AddComponent<Engine::Localize>();
    completed.TitleParamsManager = &title.GetGameObject().AddComponent<Engine::LocalizeParameters>();

    const CoinChip coins = w.AddCoinChip(header, [&completed] { completed.OnAddCoins(); });
    completed.HeaderCoinIcon = &coins.Coin;
    completed.CoinsText = &coins.Balance;
}

void BuildPhoto(const Theme& theme, LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    const PhotoPlace place = BuildPhotoPlace(screen, theme);
    auto& photo = W::Place("Photo", place.Frame, RectPlacement::Stretched());
    completed.CompletedLevelPhoto = &W::AddImage(photo, Color::White());
    completed.CompletedLevelPhoto->SetPreserveAspect(true);
    completed.CompletedLevelPhoto->SetRaycastTarget(false);
    place.Follow(*completed.CompletedLevelPhoto, nullptr);
}

/** The congratulations, the earned amount with its coin and the next button, below the board. */
void BuildReward(const Widgets& w, LevelCompletedScreen& completed, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& congratulations =
        W::Place("CongratulationsText", screen, W::FromBottom(CongratulationsBottom, 130));
    W::BindTerm(w.AddTitle(congratulations, theme.Type.Display, theme.Palette.CoinGold),
                "levelcompleted/well-done");
    completed.CongratulationsText = &congratulations.GetGameObject();

    auto& earnedRow = W::Place("EarnedCoins", screen, W::FromBottom(EarnedBottom, 140));
    auto& panel = W::Place("EarnedCoinsPanel", earnedRow, W::At({0, 0}, {360, 130}));
    W::AddFrame(panel, Frame::Pill, theme.Palette.Card);
    auto& icon =
        W::Place("EarnedCoinIcon", panel, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, theme.Size.HeaderCoin});
    W::AddCoin(icon);
    completed.EarnedCoinIcon = &icon;
    auto& amount = W::Place("EarnedCoinsText", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0}});
    completed.EarnedCoinsText = &w.AddTitle(amount, theme.Type.Title, theme.Palette.CoinGold);
    completed.EarnedCoinsPanel = &panel;

    auto& next = W::Place("NextButton", screen,
                          {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, NextBottom}, theme.Size.PlayButton});
    w.AddLabelButton(next, theme.Palette.Positive, "levelcompleted/next",
                     [&completed] { completed.OnNext(); })
        .GetGameObject()
        .AddComponent<ReturnKeyButton>();
    completed.NextButtonCanvasGroup = &next.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& label = next.Find("Label")->GetGameObject();
    completed.NextButtonLocalize = label.GetComponent<Engine::Localize>();
    completed.NextButtonParamsManager = &label.AddComponent<Engine::LocalizeParameters>();
}

} // namespace

LevelCompletedObjects BuildLevelCompletedScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                                Engine::Transform& wordBoardContainer, const Theme& theme)
{
    const Widgets w(theme);
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& completed = object.AddComponent<LevelCompletedScreen>();
    completed.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    completed.WordBoardContainer = &wordBoardContainer;
    // The backdrop is the screen's own picture: the borrowed board, its first child, draws above it.
    W::AddImage(screen, theme.Palette.BackdropBottom);
    // A tap anywhere but on the buttons cuts the celebration short; it lies above the board, whose
    // boxes must not take taps on a finished level.
    auto& skip = W::Place("SkipAnimations", screen, RectPlacement::Stretched());
    // A plain button with no target graphic: the game's button would make its clear picture opaque.
    W::AddImage(skip, Color::Clear());
    auto& skipButton = skip.GetGameObject().AddComponent<Engine::Button>();
    skipButton.OnClick().Subscribe([&completed] { completed.OnSkipAnimations(); });
    auto& celebration = W::Place("CelebrationLayer", screen, W::FromBottom(0, CelebrationHeight));
    BuildHeader(w, completed, screen);
    BuildPhoto(theme, completed, screen);
    BuildReward(w, completed, screen);
    return {completed, celebration};
}

} // namespace VantorelLab
