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
#include "game/screens/DailyChallengeCountdown.h"
#include "game/screens/MainMenuScreen.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"

namespace VantorelLab
{

namespace
{

using Engine::RectPlacement;
using W = Widgets;

// The layout, in units of the 1080 x 1920 reference canvas, from the top down.
constexpr float PhotoTop = 230;
constexpr float PhotoHeight = 720;
// The photo ends at 230 + 720 = 950, which leaves a gap of 25 above the caption.
constexpr float CaptionTop = 975;
constexpr float CaptionHeight = 190;
// The caption ends at 975 + 190 = 1165, again 25 above this button. These tops are absolute, so a
// change to one height means moving everything below it by hand.
constexpr float PlayTop = 1190;
constexpr float ChallengeTop = 1440;
constexpr float CountdownTop = 1665;

// Adds the full backdrop along with the header, which is why it runs before the other two
// builders. The title is set as plain text instead of being bound to a localization term, so it
// reads the same in every language.
void BuildHeader(const Widgets& w, MainMenuScreen& menu, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    Engine::RectTransform& header = w.AddBackdropAndHeader(screen);
    w.AddTitle(W::Place("Title", header, RectPlacement::Stretched()), theme.Type.Title,
               theme.Palette.CoinGold)
        .SetText("Wordframe");
    // The sign of the inset picks the side: negative counts from the right edge, as here, and
    // positive from the left.
    auto& settings =
        W::Place("SettingsButton", header, W::AtSide(-theme.Space.HeaderInset, theme.Size.IconButton));
    w.AddIconButton(settings, theme.Palette.Primary, theme.Icon.Settings, [&menu] { menu.ToSettings(); });
}

// Builds the photo card, the caption under it and the play button, and hands the menu pointers to
// the parts it updates. The three picture names are resource paths for the placeholders the menu
// can show in place of a level's photo.
void BuildLevelCard(const Widgets& w, MainMenuScreen& menu, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& frame = W::Place("PhotoFrame", screen, W::FromTop(PhotoTop, PhotoHeight, theme.Space.ScreenMargin));
    W::AddFrame(frame, Frame::Panel, theme.Palette.Card);
    // Inside the card's face, which its shadow's margin keeps inside the frame's rectangle.
    auto& photo = W::Place("CurrentLevelPhoto", frame, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-110, -110}});
    menu.CurrentLevelPhoto = &W::AddImage(photo, Engine::Color::White());
    // Level photos and placeholders may differ in shape from this rectangle, so the picture is
    // fitted inside it without being stretched.
    menu.CurrentLevelPhoto->SetPreserveAspect(true);
    menu.LevelsAreComingPicture = "UI/LevelsAreComing";
    menu.LevelsAreDownloadingPicture = "UI/LevelsAreDownloading";
    menu.LevelsFailedToDownloadPicture = "UI/LevelsFailedToDownload";

    auto& number =
        W::Place("LevelNumber", screen, W::FromTop(CaptionTop, CaptionHeight, theme.Space.ScreenMargin));
    w.AddLocalizedText(number, theme.Type.Title, theme.Palette.TextOnDark, "common/level-format");
    // Sits on the same object as the localized text, where it supplies the value for the term's
    // format; the menu sets the number through it and leaves the text alone.
    menu.LevelNumber = &number.GetGameObject().AddComponent<Engine::LocalizeParameters>();
    // Takes the same band as the level number, 975 to 1165 from the top, so the two would overlap
    // if both showed text at once.
    auto& levelsAre = W::Place("LevelsAreText", screen, W::FromTop(CaptionTop, CaptionHeight, 90));
    menu.LevelsAreText = &w.AddLocalizedText(levelsAre, theme.Type.Body, theme.Palette.SoftTextOnDark, "");

    auto& play = W::Place("CurrentLevelButton", screen, W::CentredFromTop(PlayTop, theme.Size.PlayButton));
    w.AddLabelButton(play, theme.Palette.Positive, "mainmenu/play", [&menu] { menu.OnPlayCurrentLevel(); });
    // Keeps the whole object, so that hiding it takes the face and the label together.
    menu.CurrentLevelButton = &play.GetGameObject();
}

void BuildDailyChallengeButton(const Widgets& w, MainMenuScreen& menu, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& button =
        W::Place("DailyChallengeButton", screen, W::CentredFromTop(ChallengeTop, theme.Size.ChallengeButton));
    menu.DailyChallengeButton =
        &w.AddButton(button, Frame::Button, theme.Palette.Accent, [&menu] { menu.OnDailyChallenge(); });
    // Covers the button and its children, so the calendar, title and badge dim together with the
    // face. The countdown is parented to the screen to stay out of this group.
    menu.DailyChallengeButtonCG = &button.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& calendar = W::Place("Calendar", button, W::AtSide(40, {110, 110}));
    w.AddIcon(calendar, theme.Icon.Calendar, theme.Type.Icon + 12, theme.Palette.TextOnAccent);
    // The rectangle starts 100 + 60 = 160 from the button's left side, just past the calendar,
    // which ends at 40 + 110 = 150, and stops 100 - 60 = 40 short of the right side.
    auto& title = W::Place("Title", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 6}, {-200, 0}});
    w.AddLocalizedText(title, theme.Type.Heading, theme.Palette.TextOnAccent, "common/daily-challenge");

    // Below the button rather than on it, so that it stays readable while the button is dimmed.
    auto& countdownRect = W::Place("DailyChallengeCountdown", screen, W::FromTop(CountdownTop, 80, 140));
    w.AddLocalizedText(countdownRect, theme.Type.Body, theme.Palette.SoftTextOnDark,
                       "mainmenu/next-challenge-in");
    // Hides its object as it is added: the menu shows it while the challenge is taken.
    auto& countdown = countdownRect.GetGameObject().AddComponent<DailyChallengeCountdown>();
    // The text was added to this object before the countdown, and the parameters go on after it,
    // when the object is already hidden. The countdown needs this pointer before it is first
    // shown.
    countdown.CountdownParamsManager =
        &countdownRect.GetGameObject().AddComponent<Engine::LocalizeParameters>();
    menu.DailyChallengeCountdown = &countdown;

    // Anchored to the button's upper right corner with its centre 30 in and 10 down, so the badge
    // follows the corner if the button's size changes in the theme.
    auto& badge = W::Place("DailyChallengeNewBadge", button,
                           {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -10}, theme.Size.Badge});
    W::AddFrame(badge, Frame::Pill, theme.Palette.Badge);
    w.AddLocalizedText(W::Place("Label", badge, RectPlacement::Stretched()), theme.Type.Caption,
                       theme.Palette.TextOnDark, "mainmenu/new");
    menu.DailyChallengeNewBadge = &badge.GetGameObject();
}

} // namespace

MainMenuScreen& BuildMainMenuScreen(Engine::RectTransform& screen, Engine::Canvas& canvas, const Theme& theme)
{
    const Widgets w(theme);
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& menu = object.AddComponent<MainMenuScreen>();
    // This group is on the screen's own object and serves the whole screen, separate from the one
    // that dims the challenge button.
    menu.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    BuildHeader(w, menu, screen);
    BuildLevelCard(w, menu, screen);
    BuildDailyChallengeButton(w, menu, screen);
    return menu;
}

} // namespace VantorelLab
