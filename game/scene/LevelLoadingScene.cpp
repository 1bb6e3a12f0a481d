// LevelLoadingScene.cpp
// The level loading screen's objects, components, references and button bindings.
#include "game/scene/LevelLoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelLoadingScreen.h"
#include "game/ui/LoadingDots.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"

#include <string>

namespace VantorelLab
{

namespace
{

using Engine::RectPlacement;
using W = Widgets;

// Assembles the loading screen in code: an inactive object gets its screen component, then header,
// date card, message, loading dots and a large back button are placed under it. The builder stores
// pointers to the texts and objects the screen will change, while the buttons call back into the
// screen through lambdas that hold a reference to it. The screen component therefore has to
// outlive its buttons. The object must be switched off before the component is added, and it is
// returned still inactive.
void BuildHeader(const Widgets& w, LevelLoadingScreen& loading, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    Engine::RectTransform& header = w.AddBackdropAndHeader(screen);
    auto& back = W::Place("BackButton", header, W::AtSide(theme.Space.HeaderInset, theme.Size.IconButton));
    w.AddIconButton(back, theme.Palette.Primary, theme.Icon.Back, [&loading] { loading.OnBack(); });

    // Between the back button and the coins, so a long title never runs under either.
    auto& title = W::Place("TitleText", header, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {-560, 0}});
    // The title's rectangle is 560 narrower than the header and shifted 100 left, so it leaves 280
    // - 100 = 180 units free on the left and 280 + 100 = 380 on the right, where the coins need
    // more room.
    loading.TitleText = &w.AddLocalizedText(title, theme.Type.HeaderTitle, theme.Palette.TextOnDark,
                                            "common/daily-challenge");

    loading.CoinsText = &w.AddCoinChip(header, [&loading] { loading.OnAddCoins(); }).Balance;
}

} // namespace

LevelLoadingScreen& BuildLevelLoadingScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                            const Theme& theme)
{
    const Widgets w(theme);
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& loading = object.AddComponent<LevelLoadingScreen>();
    loading.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    BuildHeader(w, loading, screen);

    // A calendar leaf with today's date on it.
    auto& leaf = W::Place("DateCard", screen, W::CentredFromTop(330, {620, 400}));
    W::AddFrame(leaf, Frame::Panel, theme.Palette.Popup);
    // The band starts 18 below the card's upper edge and keeps 18 from each side: on the 620 wide
    // card it is 620 - 36 = 584 wide.
    auto& band = W::Place("Band", leaf, W::FromTop(18, 130, 18));
    W::AddFrame(band, Frame::Button, theme.Palette.Accent);
    w.AddIcon(W::Place("Calendar", band, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}}), theme.Icon.Calendar,
              theme.Type.Caption, theme.Palette.TextOnAccent);
    // Stretched over the 620 x 400 card, this gives a 560 x 250 rectangle centred 65 below the
    // card's middle, which sets the date under the band.
    auto& date = W::Place("LevelTitleText", leaf, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -65}, {-60, -150}});
    loading.LevelTitleText = &w.AddTitle(date, theme.Type.Display, theme.Palette.TextOnLight);

    auto& message = W::Place("CurrentMessage", screen, W::FromTop(790, 330, 100));
    loading.CurrentMessage = &w.AddLocalizedText(message, theme.Type.Body, theme.Palette.SoftTextOnDark,
                                                 "levelloading/challenge-loading");

    // Below the message while the challenge is on its way.
    constexpr float dotSize = 28;
    auto& dots = W::Place("LoadingDots", screen, W::CentredFromTop(1150, {5 * dotSize, dotSize}));
    auto& turn = dots.GetGameObject().AddComponent<LoadingDots>();
    for (int i = 0; i < 3; ++i)
    {
        // The offsets come out as -56, 0 and 56, so the dots stand one dot's width apart and fill
        // the row's 5 x 28 = 140 units exactly.
        auto& dot = W::Place("Dot" + std::to_string(i), dots,
                             W::At({static_cast<float>(i - 1) * 2 * dotSize, 0}, {dotSize, dotSize}));
        turn.Dots.push_back(&W::AddFrame(dot, Frame::Pill, theme.Palette.SoftTextOnDark));
    }
    // The row's object is kept rather than its component, so the screen can switch all three dots
    // at once.
    loading.LoadingDots = &dots.GetGameObject();

    auto& back = W::Place("BigBackButton", screen, W::CentredFromTop(1200, theme.Size.PlayButton));
    w.AddLabelButton(back, theme.Palette.Primary, "levelloading/back", [&loading] { loading.OnBack(); });
    loading.BigBackButton = &back.GetGameObject();
    // Starts hidden, since the screen opens in its loading state; the pointer above lets the
    // screen show it later. Both back buttons call the same handler.
    back.GetGameObject().SetActive(false);
    return loading;
}

} // namespace VantorelLab
