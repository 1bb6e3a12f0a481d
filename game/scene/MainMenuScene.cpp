// MainMenuScene.cpp
// The main menu's objects, components, references and button bindings.
#include "game/scene/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/MenuWidgets.h"
#include "game/screens/DailyChallengeCountdown.h"
#include "game/screens/MainMenuScreen.h"
#include "game/ui/UIButton.h"

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using W = MenuWidgets;

// The layout, in units of the 1080 x 1920 reference canvas, from the top down.
constexpr float PhotoTop = 230;
constexpr float PhotoHeight = 720;
constexpr float CaptionTop = 975;
constexpr float CaptionHeight = 190;
constexpr float PlayTop = 1190;
constexpr float ChallengeTop = 1440;
constexpr float CountdownTop = 1665;

/** `size` large, centred across the parent, `top` below its upper edge. */
constexpr RectPlacement CentredFromTop(float top, Engine::Vector2 size)
{
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size};
}

void BuildHeader(MainMenuScreen& menu, Engine::RectTransform& screen)
{
    Engine::RectTransform& header = W::AddBackdropAndHeader(screen);
    W::AddText(W::Place("Title", header, RectPlacement::Stretched()), 72, Color::White())
        .SetText("Wordframe");
    auto& settings =
        W::Place("SettingsButton", header, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 120}});
    W::AddButton(settings, W::ButtonFace, "\xE2\x9A\x99", [&menu] { menu.ToSettings(); }); // U+2699
}

void BuildLevelCard(MainMenuScreen& menu, Engine::RectTransform& screen)
{
    auto& frame = W::Place("PhotoFrame", screen, W::FromTop(PhotoTop, PhotoHeight, 60));
    W::AddTile(frame, W::PanelShade);
    auto& photo = W::Place("CurrentLevelPhoto", frame, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16}});
    menu.CurrentLevelPhoto = &W::AddImage(photo, Color::White());
    menu.CurrentLevelPhoto->SetPreserveAspect(true);
    menu.LevelsAreComingPicture = "UI/LevelsAreComing";
    menu.LevelsAreDownloadingPicture = "UI/LevelsAreDownloading";
    menu.LevelsFailedToDownloadPicture = "UI/LevelsFailedToDownload";

    auto& number = W::Place("LevelNumber", screen, W::FromTop(CaptionTop, CaptionHeight, 60));
    W::AddLocalizedText(number, 84, Color::White(), "common/level-format");
    menu.LevelNumber = &number.GetGameObject().AddComponent<Engine::LocalizeParameters>();
    auto& levelsAre = W::Place("LevelsAreText", screen, W::FromTop(CaptionTop, CaptionHeight, 90));
    menu.LevelsAreText = &W::AddLocalizedText(levelsAre, 50, W::SoftText, "");

    auto& play = W::Place("CurrentLevelButton", screen, CentredFromTop(PlayTop, {560, 170}));
    W::AddButton(play, W::PlayFace, "", [&menu] { menu.OnPlayCurrentLevel(); });
    W::AddLocalizedText(W::Place("Label", play, RectPlacement::Stretched()), 72, Color::White(),
                        "mainmenu/play");
    menu.CurrentLevelButton = &play.GetGameObject();
}

void BuildDailyChallengeButton(MainMenuScreen& menu, Engine::RectTransform& screen)
{
    auto& button = W::Place("DailyChallengeButton", screen, CentredFromTop(ChallengeTop, {800, 200}));
    menu.DailyChallengeButton =
        &W::AddButton(button, W::ChallengeFace, "", [&menu] { menu.OnDailyChallenge(); });
    menu.DailyChallengeButtonCG = &button.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& title = W::Place("Title", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}});
    W::AddLocalizedText(title, 66, Color::White(), "common/daily-challenge");

    // Below the button rather than on it, so that it stays readable while the button is dimmed.
    auto& countdownRect = W::Place("DailyChallengeCountdown", screen, W::FromTop(CountdownTop, 80, 140));
    W::AddLocalizedText(countdownRect, 50, W::SoftText, "mainmenu/next-challenge-in");
    // Hides its object as it is added: the menu shows it while the challenge is taken.
    auto& countdown = countdownRect.GetGameObject().AddComponent<DailyChallengeCountdown>();
    countdown.CountdownParamsManager =
        &countdownRect.GetGameObject().AddComponent<Engine::LocalizeParameters>();
    menu.DailyChallengeCountdown = &countdown;

    auto& badge =
        W::Place("DailyChallengeNewBadge", button, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -20}, {190, 86}});
    W::AddTile(badge, W::BadgeFace).SetRaycastTarget(false);
    W::AddLocalizedText(W::Place("Label", badge, RectPlacement::Stretched()), 44, Color::White(),
                        "mainmenu/new");
    menu.DailyChallengeNewBadge = &badge.GetGameObject();
}

} // namespace

MainMenuScreen& BuildMainMenuScreen(Engine::RectTransform& screen, Engine::Canvas& canvas)
{
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& menu = object.AddComponent<MainMenuScreen>();
    menu.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    BuildHeader(menu, screen);
    BuildLevelCard(menu, screen);
    BuildDailyChallengeButton(menu, screen);
    return menu;
}

} // namespace VantorelLab
