// GameScreen.cpp
// Drawing the level being played, the hints panel, the tutorial layer, the buttons and the idle bounce.
#include "game/views/GameScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/ui/PopupController.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/ScreenController.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/UIController.h"
#include "game/views/WordBoard.h"
#include "game/views/ZoomablePhoto.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace VantorelLab
{

namespace
{

// The last tip names the way to zoom: a pinch on a phone, the mouse wheel on the desktop.
#if defined(__ANDROID__)
constexpr const char* FinalTipTerm = "tutorial/final-tip";
#else
constexpr const char* FinalTipTerm = "tutorial/final-tip-desktop";
#endif

// The staged appearance after every show, in seconds from its start.
constexpr float BoardAppearsAt = 0.3f;
// With the fade below, the panel is fully visible at 0.4 + 0.3 = 0.7 s, so it is still fading when
// the keys start at 0.5 s.
constexpr float PanelFadesInAt = 0.4f;
constexpr float PanelFadeSeconds = 0.3f;
constexpr float KeysAppearAt = 0.5f;
// The tutorial overlay: dark shortly after the first stage begins, light again when it ends.
constexpr float OverlayDarkensAfter = 0.9f;
// Serves both directions. When darkening it follows the delay above, so the overlay is fully dark
// 0.9 + 0.5 = 1.4 s after the stage is drawn.
constexpr float OverlayFadeSeconds = 0.5f;

/** A way for the tutorial's finger to point: where its hand points, and the quarter turns that turn it so. */
struct FingerPlacement
{
    Engine::Vector2 Points;
    int QuarterTurns = 0;
};

// From the left of the target, from its right, from under it and from over it: the first that fits
// is taken.
constexpr std::array<FingerPlacement, 4> FingerPlacements{
    {{{1, 0}, 1}, {{-1, 0}, 3}, {{0, 1}, 0}, {{0, -1}, 2}}};
// The card's edge that faces the target stays this far off it, as a share of the card.
constexpr float FingerGap = 0.05f;
// The icon font sets its glyphs a little low in their line: the hand moves by this share of its
// size the way it points, which puts it in the middle of its card.
constexpr float HandLift = 0.07f;

bool Overlap(Engine::Rect a, Engine::Rect b)
{
    const Engine::Rect both = Engine::Rect::Intersect(a, b);
    return both.width > 0 && both.height > 0;
}

bool Inside(Engine::Rect inner, Engine::Rect outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

void UseHint(HintType hintType)
{
    if (GameController* game = GameController::Instance())
        game->UseHint(hintType);
}

bool IsCurrentScreen()
{
    // Without a screen controller the answer is no, which keeps both the idle bounce and the coin
    // refresh off.
    const ScreenController* screens = ScreenController::Instance();
    return screens && screens->CurrentScreenId() == ScreenNames::Game;
}

bool IsShowingPopups()
{
    const PopupController* popups = PopupController::Instance();
    return popups && popups->IsShowingPopups();
}

TutorialStage CurrentStage()
{
    const TutorialController* tutorial = TutorialController::Instance();
    // Without a tutorial controller the stage counts as None, so the screen is drawn for ordinary
    // play.
    return tutorial ? tutorial->Stage : TutorialStage::None;
}

Engine::RectTransform& RectOf(const UIButton& button)
{
    // The cast is not checked, so each button passed in has to sit on a RectTransform.
    return static_cast<Engine::RectTransform&>(button.GetTransform());
}

void SetAnchoredY(Engine::RectTransform& rect, float y)
{
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

/** Moves the child of `screen` that holds `transform` to the end of its children, above the rest. */
void BringToFront(const Engine::Transform& screen, Engine::Transform& transform)
{
    // Sibling order counts only among children of one parent, so the climb stops at the direct
    // child of the screen: for a finger inside a panel, the panel is moved. A transform outside
    // the screen would climb to its own root, and that would be moved instead.
    Engine::Transform* child = &transform;
    while (child->Parent() && child->Parent() != &screen)
        child = child->Parent();
    child->SetAsLastSibling();
}

} // namespace

// [SECTION] Life cycle

void GameScreen::OnEnable()
{
    if (_enabledBefore)
        return;
    // Without the game controller nothing can be set up yet: the next activation tries again.
    GameController* game = GameController::Instance();
    if (!game)
        return;
    _enabledBefore = true;
    const GameSettings& settings = game->GameSettings;
    RemoveLetterHintPriceText->SetText(std::to_string(settings.GetHintPrice(HintType::RemoveLetter)));
    RevealRandomLetterHintPriceText->SetText(
        std::to_string(settings.GetHintPrice(HintType::RevealRandomLetter)));
    RevealWordHintPriceText->SetText(std::to_string(settings.GetHintPrice(HintType::RevealWord)));
    Engine::StartRoutine(
        *this, CheckUserActivityRoutine(InactivityCheckIntervalSeconds, settings.UserInactivitySeconds));
    if (UIController* ui = UIController::Instance())
        ui->OnCoinsUpdated.Subscribe([this] { OnCoinsUpdated(); });
}

void GameScreen::Initialize()
{
    Screen::Initialize();
    FitBoardToCanvas();
    WordBoard->UpdateBoardSize();
    DedicatedKeyboard->UpdateBoardSize();
}

void GameScreen::Refit()
{
    Screen::Refit();
    FitBoardToCanvas();
    WordBoard->Remeasure();
    DedicatedKeyboard->Remeasure();
    const GameController* game = GameController::Instance();
    // A board the level completed screen borrowed is laid out again when it comes back; a level
    // the save names but the player has not entered yet (the main menu shows) has nothing to lay out.
    if (!game || !game->CurrentLevel || !game->CurrentLevel->CurrentProgress() ||
        WordBoardContainer->Parent() != &GetTransform())
        return;
    WordBoard->Initialize(*game->CurrentLevel);
    WordBoard->UpdateRender();
    WordBoard->AnimateAppear();
    DedicatedKeyboard->UpdateRender(game->CurrentLevel->GetSelectedWord(), false);
}

void GameScreen::FitBoardToCanvas()
{
    const float canvasHeight = RootCanvas().GetRectTransform()->GetRect().height;
    dynamic_cast<Engine::RectTransform&>(*WordBoardContainer)
        .SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, canvasHeight - AroundBoardHeight);
}

void GameScreen::Show(bool back, bool immediate)
{
    Screen::Show(back, immediate);
    // Idle time counts from the show. Otherwise the time spent on another screen could set off the
    // bounce at the next check.
    UpdateLastActiveAt();
    UpdateRender();
}

// [SECTION] Drawing

void GameScreen::UpdateRender()
{
    const GameController* game = GameController::Instance();
    if (!game || !game->CurrentLevel)
        return; // nothing to play: the screen keeps what it showed
    Level& level = *game->CurrentLevel;
    DedicatedKeyboard->GetGameObject().SetActive(true);
    // The level completed screen may have borrowed the board; it comes back with its own layout.
    if (WordBoardContainer->Parent() != &GetTransform())
        WordBoardContainer->SetParent(&GetTransform(), false);
    // Hidden before the rest is drawn; the sequence below fades it in from here.
    HintsPanelCanvasGroup->SetAlpha(0);
    // The boxes have to be laid out for this level before UpdateLetters draws letters into them.
    WordBoard->Initialize(level);
    UpdateHints();
    // True keeps the keys hidden until the sequence below brings them in.
    UpdateLetters(true);
    UpdateCoins();
    // Has to follow the return of the board above: a stage may raise the board's container, and
    // BringToFront works only on what lies under this screen.
    UpdateTutorial();
    ZoomablePhoto->Photo->SetSprite(level.Sprite());
    UpdateTitle(level.IsDailyChallenge(), level.Number());

    // All the drawing above happens at once; only the appearance is spread over time.
    Engine::Sequence appearance = Engine::Tweens::Sequence(*this);
    appearance.InsertCallback(BoardAppearsAt, [this] { WordBoard->AnimateAppear(); });
    // UpdateTutorial switches the panel's object on and off but leaves its alpha alone, so this
    // fade is what makes the panel visible after the zero set above.
    appearance.Insert(PanelFadesInAt,
                      Engine::Tweens::To<float>(
                          *HintsPanelCanvasGroup, [this] { return HintsPanelCanvasGroup->Alpha(); },
                          [this](float alpha) { HintsPanelCanvasGroup->SetAlpha(alpha); }, 1,
                          PanelFadeSeconds));
    appearance.InsertCallback(KeysAppearAt, [this] { DedicatedKeyboard->AnimateAppear(); });
}

void GameScreen::UpdateTitle(bool dailyChallenge, int32_t number)
{
    if (dailyChallenge)
    {
        // An empty term leaves the text to the date.
        TitleTextLocalize->SetTerm("");
        // The date is that of the moment of drawing, taken from the clock and not from the level.
        TitleText->SetText(Engine::Culture::MonthDay(Engine::Clock::Today()));
        return;
    }
    TitleTextLocalize->SetTerm("common/level-format");
    // The number goes in as a parameter, so each translation can place it where it needs to. The
    // name has to match the one used in the translated text.
    TitleParamsManager->SetParameterValue("value", std::to_string(number));
}

void GameScreen::UpdateHints()
{
    const std::array<UIButton*, 4> buttons{ShuffleButton, RemoveLetterHintButton, RevealWordHintButton,
                                           RevealRandomLetterHintButton};
    for (UIButton* button : buttons)
        SetAnchoredY(RectOf(*button), 0);
    const GameController* game = GameController::Instance();
    if (!game)
        return;
    RemoveLetterHintButton->SetInteractable(game->CanUseHint(HintType::RemoveLetter));
    RevealWordHintButton->SetInteractable(game->CanUseHint(HintType::RevealWord));
    RevealRandomLetterHintButton->SetInteractable(game->CanUseHint(HintType::RevealRandomLetter));
    // The tutorial level teaches the shuffle and the reveal-letter hint only.
    const bool tutorial = game->CurrentLevel && game->CurrentLevel->IsTutorial();
    RevealWordHintButton->GetGameObject().SetActive(!tutorial);
    RemoveLetterHintButton->GetGameObject().SetActive(!tutorial);
    CentreShownHintButtons();
}

void GameScreen::CentreShownHintButtons()
{
    std::vector<Engine::RectTransform*> shown;
    for (UIButton* button :
         {ShuffleButton, RemoveLetterHintButton, RevealRandomLetterHintButton, RevealWordHintButton})
        if (button->GetGameObject().ActiveSelf())
            shown.push_back(&RectOf(*button));
    const float middle = static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition({(static_cast<float>(i) - middle) * HintButtonStep, 0});
}

void GameScreen::UpdateCoins()
{
    if (const GameController* game = GameController::Instance())
        CoinsText->SetText(std::to_string(game->GameSave.Coins));
}

void GameScreen::OnCoinsUpdated()
{
    // Another screen shows its own balance; this one catches up on its next show.
    if (IsCurrentScreen())
        UpdateCoins();
}

void GameScreen::UpdateLetters(bool initialUpdate)
{
    const GameController* game = GameController::Instance();
    if (!game || !game->CurrentLevel)
        return;
    WordBoard->UpdateRender();
    // The flag matters to the keys alone: true leaves them hidden for the appearance, while false
    // shows them at once and plays the appearance only if the selected word has changed.
    DedicatedKeyboard->UpdateRender(game->CurrentLevel->GetSelectedWord(), initialUpdate);
}

// [SECTION] Tutorial layer

void GameScreen::UpdateTutorial()
{
    TutorialFinger->SetActive(false);
    Engine::GameObject& overlay = TutorialOverlay->GetGameObject();
    Engine::GameObject& panel = HintsPanelCanvasGroup->GetGameObject();
    switch (CurrentStage())
    {
    case TutorialStage::None:
    case TutorialStage::HintShowcase:
        panel.SetActive(true);
        overlay.SetActive(false);
        return;
    case TutorialStage::TapOnKeyboard:
        panel.SetActive(false);
        overlay.SetActive(true);
        TutorialOverlay->SetAlpha(0);
        BringToFront(GetTransform(), overlay.GetTransform());
        BringToFront(GetTransform(), DedicatedKeyboard->GetTransform());
        BringToFront(GetTransform(), TutorialFinger->GetTransform());
        TutorialTip->SetTerm("tutorial/tap-keyboard");
        // The keyboard comes in first; the rest of the screen darkens once it is there.
        RoutineUtils::Schedule(
            *this,
            [this] {
                Engine::Tweens::To<float>(
                    *TutorialOverlay, [this] { return TutorialOverlay->Alpha(); },
                    [this](float alpha) { TutorialOverlay->SetAlpha(alpha); }, 1, OverlayFadeSeconds);
            },
            OverlayDarkensAfter);
        return;
    case TutorialStage::TapToRemove:
        panel.SetActive(false);
        overlay.SetActive(true);
        BringToFront(GetTransform(), overlay.GetTransform());
        BringToFront(GetTransform(), *WordBoardContainer);
        BringToFront(GetTransform(), TutorialFinger->GetTransform());
        TutorialTip->SetTerm("tutorial/remove-letter");
        return;
    case TutorialStage::FinalTip:
        panel.SetActive(true);
        overlay.SetActive(true);
        BringToFront(GetTransform(), overlay.GetTransform());
        TutorialTip->SetTerm(FinalTipTerm);
        return;
    case TutorialStage::Completed:
        panel.SetActive(true);
        Engine::Tweens::To<float>(
            *TutorialOverlay, [this] { return TutorialOverlay->Alpha(); },
            [this](float alpha) { TutorialOverlay->SetAlpha(alpha); }, 0, OverlayFadeSeconds)
            .OnComplete([this] { TutorialOverlay->GetGameObject().SetActive(false); });
        return;
    }
}

void GameScreen::PointTutorialTo(const KeyboardLetter* tutorialLetter)
{
    const KeyboardLetterItem* key =
        tutorialLetter ? DedicatedKeyboard->GetKeyboardLetterItem(*tutorialLetter) : nullptr;
    if (!key)
        return;
    // The keys still coming in count as well: the finger shows before the last of them.
    std::vector<Engine::Rect> keys;
    for (const KeyboardLetterItem* item : DedicatedKeyboard->KeyboardLetterItems)
        if (item->IsActive)
            keys.push_back(item->RectTransform->WorldRect());
    ShowFingerBeside(key->RectTransform->WorldRect(), keys);
}

void GameScreen::PointTutorialTo(int32_t wordIndex, int32_t letterIndex)
{
    const BoardLetterItem* box = WordBoard->GetShownLetter(wordIndex, letterIndex);
    if (!box)
        return;
    std::vector<Engine::Rect> boxes;
    for (const BoardLetterItem* item : WordBoard->BoardLetterItems())
        if (item->GetGameObject().ActiveInHierarchy())
            boxes.push_back(item->RectTransform->WorldRect());
    ShowFingerBeside(box->RectTransform->WorldRect(), boxes);
}

void GameScreen::ShowFingerBeside(Engine::Rect target, const std::vector<Engine::Rect>& keptInView)
{
    auto& finger = dynamic_cast<Engine::RectTransform&>(TutorialFinger->GetTransform());
    auto& hand = dynamic_cast<Engine::RectTransform&>(TutorialHand->GetTransform());
    const auto place = [&](const FingerPlacement& placement) {
        // The pivot lies just off the middle of the card's edge that faces the target, and goes to
        // the middle of the target's edge that faces the card.
        const Engine::Vector2 middle{0.5f, 0.5f};
        finger.SetPivot(middle + placement.Points * (0.5f + FingerGap));
        const Engine::Vector2 at =
            target.Min() + Engine::Vector2::Scale(middle - placement.Points * 0.5f, target.Size());
        finger.SetPosition({at.x, at.y, finger.Position().z});
        hand.SetAnchoredPosition(placement.Points *
                                 (HandLift * static_cast<float>(TutorialHand->FontSize())));
        TutorialHand->SetQuarterTurns(placement.QuarterTurns);
    };
    const Engine::Rect screen = dynamic_cast<const Engine::RectTransform&>(GetTransform()).WorldRect();
    const auto fits = [&](const FingerPlacement& placement) {
        place(placement);
        const Engine::Rect drawn = finger.WorldRect();
        return Inside(drawn, screen) &&
               std::none_of(keptInView.begin(), keptInView.end(),
                            [drawn](Engine::Rect item) { return Overlap(drawn, item); });
    };
    // Where no side fits (a keyboard or a board with no room around it), the first is the least bad.
    if (std::none_of(FingerPlacements.begin(), FingerPlacements.end(), fits))
        place(FingerPlacements.front());
    TutorialFinger->SetActive(true);
}

// [SECTION] Inactivity

void GameScreen::UpdateLastActiveAt()
{
    _lastActiveAt = Engine::Clock::LocalNow();
}

Engine::Routine GameScreen::CheckUserActivityRoutine(float checkInterval, float inactivitySeconds)
{
    while (true)
    {
        // Idleness is polled, so the bounce can come up to about one interval late: with checks
        // every 3 s and a limit of 10 s, a player idle since the start is noticed at 12 s.
        co_await Engine::WaitForSeconds{checkInterval};
        const double idleSeconds = (Engine::Clock::LocalNow() - _lastActiveAt).TotalSeconds();
        if (IsCurrentScreen() && idleSeconds > inactivitySeconds && !IsShowingPopups())
        {
            // Starts the count again, so the bounce repeats after another full idle span and not
            // at each following check.
            UpdateLastActiveAt();
            AnimateHints();
        }
    }
}

void GameScreen::AnimateHints()
{
    // Neighbours bounce in opposite directions.
    const std::array<std::pair<UIButton*, float>, 4> bounces{
        {{ShuffleButton, InactivityAnimationDeltaY},
         {RevealWordHintButton, -InactivityAnimationDeltaY},
         {RemoveLetterHintButton, InactivityAnimationDeltaY},
         {RevealRandomLetterHintButton, -InactivityAnimationDeltaY}}};
    for (const auto& [button, endY] : bounces)
    {
        Engine::RectTransform& rect = RectOf(*button);
        // The reference is bound to the button's own transform and not to a loop variable, so the
        // callbacks can use it after the loop is over. The last callback sets the height to zero
        // whatever the loop count.
        Engine::Tweens::To<float>(
            rect.GetGameObject(), [&rect] { return rect.AnchoredPosition().y; },
            [&rect](float y) { SetAnchoredY(rect, y); }, endY, InactivityAnimationDuration)
            .SetLoops(InactivityAnimationLoops, Engine::LoopType::Yoyo)
            .OnComplete([&rect] { SetAnchoredY(rect, 0); });
    }
}

// [SECTION] Buttons

void GameScreen::OnToggleZoom()
{
    PlaySound(Sfx::CommonTap);
    ZoomablePhoto->ToggleZoom();
}

void GameScreen::OnAddCoins()
{
    PlaySound(Sfx::CommonTap);
    if (PopupController* popups = PopupController::Instance())
        popups->Show(PopupNames::WatchAd);
}

void GameScreen::OnBack()
{
    if (ZoomablePhoto->IsZoomed() || IsShowingPopups())
        return;
    const GameController* game = GameController::Instance();
    if (game && game->AwaitsCompletedScreen())
        return; // the completed screen is on its way
    const TutorialStage stage = CurrentStage();
    const bool inTutorial = game && game->CurrentLevel && game->CurrentLevel->IsTutorial() &&
                            stage != TutorialStage::None && stage != TutorialStage::Completed;
    if (inTutorial)
        return;
    PlaySound(Sfx::Back);
    if (ScreenController* screens = ScreenController::Instance())
        screens->Show(ScreenNames::MainMenu, true, true, true);
}

void GameScreen::OnRemoveKeyboardLetter()
{
    // A hint button counts as activity even if the hint then cannot be used; the two handlers
    // below do the same.
    UpdateLastActiveAt();
    UseHint(HintType::RemoveLetter);
}

void GameScreen::OnRevealRandomLetter()
{
    UpdateLastActiveAt();
    UseHint(HintType::RevealRandomLetter);
}

void GameScreen::OnRevealSelectedWord()
{
    UpdateLastActiveAt();
    UseHint(HintType::RevealWord);
}

void GameScreen::OnShuffleLetters()
{
    UpdateLastActiveAt();
    PopupController* popups = PopupController::Instance();
    // Unlike OnBack, which gives way to an open popup, this closes it and goes on with the
    // shuffle. The current popup is checked as well, because it is dereferenced next.
    if (popups && popups->IsShowingPopups() && popups->CurrentPopup())
        popups->CurrentPopup()->Hide();
    PlaySound(Sfx::Shuffle);
    // The keyboard drops the request while its keys are still moving; the sound and the idle reset
    // above happen either way.
    DedicatedKeyboard->ShuffleLetters(true);
}

} // namespace VantorelLab
