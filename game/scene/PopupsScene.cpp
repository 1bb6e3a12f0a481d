// PopupsScene.cpp
// The popups' objects, components, pictures, references and button bindings.
#include "game/scene/PopupsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/CollectVideoRewardPopup.h"
#include "game/screens/ExitGamePopup.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/WatchAdPopup.h"
#include "game/ui/PopupController.h"
#include "game/ui/ReturnKeyButton.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"
#include "game/views/GameScreen.h"

#include <optional>
#include <string>
#include <string_view>

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using Engine::Vector2;
using W = Widgets;

// Builds six popups from shared pieces: a base with dimming background and panel, then close
// button, panel texts, reward row and switch rows. Each public builder adds its popup component
// through the base, takes the panel back from the component's `UIContainer`, fills it and stores
// pointers to whatever the popup changes later. Button handlers capture the component by
// reference, so it has to live as long as its buttons. The hints popup also borrows buttons from
// the game screen and registers a pointer template under this name, so that screen's button
// references must be set before it is built.
constexpr std::string_view PointerTemplateName = "ShowcasePointer";

/**
 * The popup's component on `popup`, its dimming background and its panel of `height`, centred
 * `y` above the middle, with the localized text of `titleTerm` across its top (none when empty).
 */
template <typename T>
T& BuildPopupBase(const Widgets& w, Engine::RectTransform& popup, float height, const std::string& titleTerm,
                  float y = 0)
{
    const Theme& theme = w.Look();
    // Added first so that the references below have somewhere to go. `T` must offer `Background`,
    // `BackgroundAlpha` and `UIContainer`.
    auto& component = popup.GetGameObject().AddComponent<T>();
    auto& background = W::Place("Background", popup, RectPlacement::Stretched());
    // Clear until the popup controller fades it in to the theme's dimming.
    const Color dim = theme.Palette.Dim;
    // Keeps the dimming's colour with zero alpha; the alpha to fade to is stored separately in the
    // next line. Changing the theme's dimming therefore changes both.
    component.Background = &W::AddImage(background, {dim.r, dim.g, dim.b, 0});
    component.BackgroundAlpha = dim.a;
    auto& backgroundButton = background.GetGameObject().AddComponent<Engine::Button>();
    // Looks the controller up at the moment of the tap and holds no pointer to it, so the popup
    // can be built before the controller exists; a tap without a controller does nothing.
    backgroundButton.OnClick().Subscribe([] {
        if (PopupController* popups = PopupController::Instance())
            popups->OnBackgroundClicked();
    });
    auto& panel = W::Place("Panel", popup, W::At({0, y}, {theme.Size.PopupWidth, height}));
    // The panel takes the taps that miss its controls, so that they do not close the popup.
    W::AddFrame(panel, Frame::Panel, theme.Palette.Popup).SetRaycastTarget(true);
    // The builders reach the panel through this pointer, so it must be set before the component is
    // returned.
    component.UIContainer = &panel;
    // The 150 left free on each side keeps a long title away from the upper right corner, where a
    // close button's centre lies 80 in from both edges.
    if (!titleTerm.empty())
        W::BindTerm(w.AddTitle(W::Place("Title", panel, W::FromTop(50, 110, 150)), theme.Type.Heading,
                               theme.Palette.TextOnLight),
                    titleTerm);
    return component;
}

/** The round close button in the panel's upper right corner. */
void AddCloseButton(const Widgets& w, Engine::RectTransform& panel, std::function<void()> onClose)
{
    const Theme& theme = w.Look();
    auto& close =
        W::Place("CloseButton", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, theme.Size.CloseButton});
    w.AddIconButton(close, theme.Palette.Danger, theme.Icon.Close, std::move(onClose));
}

/** A text placed `y` above the panel's middle, showing the localized text of `term` (none when empty). */
Engine::Text& AddPanelText(const Widgets& w, Engine::RectTransform& panel, const std::string& name,
                           const std::string& term, float y, float height, int size,
                           std::optional<Color> color = std::nullopt)
{
    const Theme& theme = w.Look();
    // The width is the popup's less the padding on both sides. `y` is measured to the text's
    // centre, so a text at 20 with height 140 reaches from 90 above the middle to 50 below it.
    Engine::Text& text = w.AddBody(
        W::Place(name, panel, W::At({0, y}, {theme.Size.PopupWidth - 2 * theme.Space.PanelPadding, height})),
        size, color.value_or(theme.Palette.SoftTextOnLight));
    if (!term.empty())
        W::BindTerm(text, term);
    // Returned so that callers can keep the texts that change at run time; fixed captions ignore
    // it.
    return text;
}

/** The coin picture with an amount beside it, `y` above the panel's middle. */
Engine::Text& AddReward(const Widgets& w, Engine::RectTransform& panel, float y,
                        Engine::Transform** coinIcon = nullptr)
{
    const Theme& theme = w.Look();
    auto& row = W::Place("Reward", panel, W::At({0, y}, {400, 150}));
    W::AddFrame(row, Frame::Pill, theme.Palette.Card);
    auto& icon = W::Place("CoinIcon", row, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, theme.Size.RewardCoin});
    W::AddCoin(icon);
    // An optional second result: the collect popup passes its `CoinIcon` field to receive the
    // coin's transform, while the watch popup leaves the default null and gets only the amount.
    if (coinIcon)
        *coinIcon = &icon;
    // In the 400 wide row this is 400 - 160 = 240 wide and centred 70 right of the middle, so the
    // amount runs from 150 to 390 and leaves the left end to the coin.
    auto& amount = W::Place("RewardAmountText", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {70, 0}, {-160, 0}});
    return w.AddTitle(amount, theme.Type.Display, theme.Palette.CoinGold);
}

/** A switch's row: its caption (the localized text of `term`) and the switch, whose picture shows its state.
 */
Engine::Image& AddToggle(const Widgets& w, Engine::RectTransform& panel, const std::string& name,
                         const std::string& term, float y, std::function<void()> onToggle)
{
    const Theme& theme = w.Look();
    const float width = theme.Size.PopupWidth - 2 * theme.Space.PanelPadding;
    // The extra 24 leaves 12 above and 12 below the switch, whatever size the theme gives it.
    auto& row = W::Place(name + "Row", panel, W::At({0, y}, {width, theme.Size.Toggle.y + 24}));
    W::AddFrame(row, Frame::Button, theme.Palette.PopupInset);
    // With its pivot on the left, the caption starts 50 in and, being 50 narrower than its
    // anchors, ends at exactly 65% of the row. The rest belongs to the switch on the right.
    auto& caption = W::Place("Caption", row, {{0, 0}, {0.65f, 1}, {0, 0.5f}, {50, 4}, {-50, 0}});
    Engine::Text& captionText = w.AddTitle(caption, theme.Type.Button, theme.Palette.TextOnLight);
    captionText.SetAlignment(Engine::TextAnchor::MiddleLeft);
    W::BindTerm(captionText, term);
    auto& toggle = W::Place(name + "Toggle", row, W::AtSide(-20, theme.Size.Toggle));
    Engine::Image& picture = W::AddImage(toggle, Color::White());
    picture.SetPreserveAspect(true);
    auto& button = toggle.GetGameObject().AddComponent<UIButton>();
    // The picture is both what the popup swaps to show the state and what the button reacts with,
    // so the tap area and the visible switch are the same rectangle.
    button.SetTargetGraphic(&picture);
    w.StyleButton(button);
    button.OnClick().Subscribe(std::move(onToggle));
    // The settings popup keeps this picture to put the on or off sprite on it.
    return picture;
}

// Stores a factory under the template's name; nothing is created until someone asks for a pointer
// by that name. The theme is captured by copy because the factory runs after this call has
// returned, when the caller's reference may no longer be valid.
void RegisterPointerTemplate(const Theme& theme)
{
    Engine::Templates::Register(
        std::string(PointerTemplateName),
        [theme](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
            const Widgets w(theme);
            // The root sits on the presented button; the arrow above it points down at it.
            auto& root = Engine::CreateUIObject(scene, std::string(PointerTemplateName), parent,
                                                RectPlacement::Centred({0, 0}));
            // Switched off before the arrow is added, so a new pointer stays hidden until its user
            // activates it.
            root.GetGameObject().SetActive(false);
            // Below the button, pointing up at it: above it the board's last row may come down to
            // the buttons, and the arrow would lie on its boxes.
            auto& arrow = Engine::CreateUIObject(scene, "Arrow", &root, W::At({0, -118}, {130, 130}));
            // With its centre 118 below the root and a height of 130, the arrow's rectangle begins
            // 118 - 65 = 53 below the root's centre.
            w.AddIcon(arrow, theme.Icon.Pointer, theme.Type.Pointer, theme.Palette.Pointer);
            return root.GetGameObject();
        });
}

} // namespace

// Places the two switch rows, the privacy button and the version lines from the top down in a 900
// high panel. Offsets count from the middle, so the edges are at 450 and -450, and the lowest
// text, centred at -375 and 60 high, ends at -405.
SettingsPopup& BuildSettingsPopup(Engine::RectTransform& popup, const Theme& theme)
{
    const Widgets w(theme);
    auto& settings = BuildPopupBase<SettingsPopup>(w, popup, 900, "settings/title");
    Engine::RectTransform& panel = *settings.UIContainer;
    AddCloseButton(w, panel, [&settings] { settings.OnClose(); });
    // The first argument picks sound (true) or music (false), the second the on or off picture.
    // All four are stored so that the popup can change a switch's picture without loading anything
    // through this builder.
    settings.SoundOnSprite = W::SwitchSprite(true, true);
    settings.SoundOffSprite = W::SwitchSprite(true, false);
    settings.MusicOnSprite = W::SwitchSprite(false, true);
    settings.MusicOffSprite = W::SwitchSprite(false, false);
    settings.SoundImage =
        &AddToggle(w, panel, "Sound", "settings/sound", 190, [&settings] { settings.OnToggleSound(); });
    settings.MusicImage =
        &AddToggle(w, panel, "Music", "settings/music", 30, [&settings] { settings.OnToggleMusic(); });
    auto& privacy = W::Place("PrivacyPolicyButton", panel, W::At({0, -170}, theme.Size.WideButton));
    w.AddLabelButton(privacy, theme.Palette.Primary, "settings/privacy-policy",
                     [&settings] { settings.OnPrivacyPolicy(); });
    AddPanelText(w, panel, "VersionCaption", "settings/version", -320, 60, theme.Type.Small);
    // The caption above is fixed, while this line is kept by pointer for the popup to fill with
    // the version.
    settings.AppVersionText = &AddPanelText(w, panel, "AppVersionText", "", -375, 60, theme.Type.Small);
    return settings;
}

WatchAdPopup& BuildWatchAdPopup(Engine::RectTransform& popup, const Theme& theme)
{
    const Widgets w(theme);
    auto& watchAd = BuildPopupBase<WatchAdPopup>(w, popup, 880, "watchad/title");
    Engine::RectTransform& panel = *watchAd.UIContainer;
    AddCloseButton(w, panel, [&watchAd] { watchAd.OnClose(); });
    watchAd.RewardAmountText = &AddReward(w, panel, 180);
    AddPanelText(w, panel, "Offer", "watchad/offer", 20, 140, theme.Type.Body);
    auto& watch = W::Place("WatchButton", panel, W::At({0, -160}, theme.Size.WideButton));
    w.AddLabelButton(watch, theme.Palette.Positive, "watchad/watch", [&watchAd] { watchAd.OnWatchAd(); });
    // Passes its own colour in place of the soft default, and is kept so that the popup can
    // control when the notice is seen.
    watchAd.VideoNotAvailableText = &AddPanelText(w, panel, "VideoNotAvailableText", "watchad/not-available",
                                                  -320, 120, theme.Type.Caption, theme.Palette.Warning);
    return watchAd;
}

// Has no close button: collecting is the panel's only control. The coin's transform is kept along
// with the amount, which gives the popup the coin's place on screen.
CollectVideoRewardPopup& BuildCollectVideoRewardPopup(Engine::RectTransform& popup, const Theme& theme)
{
    const Widgets w(theme);
    auto& collect = BuildPopupBase<CollectVideoRewardPopup>(w, popup, 740, "collect/title");
    Engine::RectTransform& panel = *collect.UIContainer;
    collect.RewardAmountText = &AddReward(w, panel, 110, &collect.CoinIcon);
    AddPanelText(w, panel, "Thanks", "collect/thanks", -50, 100, theme.Type.Body);
    auto& button = W::Place("CollectButton", panel, W::At({0, -220}, theme.Size.WideButton));
    w.AddLabelButton(button, theme.Palette.Positive, "collect/collect", [&collect] { collect.OnCollect(); });
    return collect;
}

MessagePopup& BuildMessagePopup(Engine::RectTransform& popup, const Theme& theme)
{
    const Widgets w(theme);
    auto& message = BuildPopupBase<MessagePopup>(w, popup, 640, "");
    Engine::RectTransform& panel = *message.UIContainer;
    auto& text = W::Place("MessageText", panel,
                          W::At({0, 90}, {theme.Size.PopupWidth - 2 * theme.Space.PanelPadding, 300}));
    message.MessageText = &w.AddLocalizedText(text, theme.Type.Body, theme.Palette.TextOnLight, "");
    auto& button = W::Place("Button", panel, W::At({0, -190}, theme.Size.WideButton));
    // The key component goes on the button's own object, next to the button it is to press.
    w.AddLabelButton(button, theme.Palette.Primary, "common/ok", [&message] { message.OnClose(); })
        .GetGameObject()
        .AddComponent<ReturnKeyButton>();
    // Relies on the label button having a child named "Label" that carries the localized text. The
    // result of `Find` is used at once, so renaming that child breaks this popup. The pointer lets
    // the popup replace the default "common/ok" wording.
    message.ButtonText = button.Find("Label")->GetGameObject().GetComponent<Engine::Localize>();
    return message;
}

HintsShowcasePopup& BuildHintsShowcasePopup(Engine::RectTransform& popup, const GameScreen& gameScreen,
                                            const Theme& theme)
{
    const Widgets w(theme);
    // Registered before the popup exists, so the name stored in `PointerTemplate` below can be
    // resolved as soon as the popup is shown.
    RegisterPointerTemplate(theme);
    // The panel stands high, clear of the hint buttons that rise through the dimming below it.
    auto& showcase = BuildPopupBase<HintsShowcasePopup>(w, popup, 580, "", 260);
    Engine::RectTransform& panel = *showcase.UIContainer;
    // These four lines dereference the game screen's buttons, so that screen must be wired first.
    // The popup points at the real buttons and not at copies, so they must still exist whenever it
    // is shown.
    showcase.ShuffleTransform = &gameScreen.ShuffleButton->GetTransform();
    showcase.RevealLetterTransform = &gameScreen.RevealRandomLetterHintButton->GetTransform();
    showcase.RemoveLetterTransform = &gameScreen.RemoveLetterHintButton->GetTransform();
    showcase.RevealWordTransform = &gameScreen.RevealWordHintButton->GetTransform();
    showcase.PointerTemplate = PointerTemplateName;
    auto& text =
        W::Place("Text", panel, W::At({0, 80}, {theme.Size.PopupWidth - 2 * theme.Space.PanelPadding, 300}));
    showcase.Text =
        &w.AddLocalizedText(text, theme.Type.Body, theme.Palette.TextOnLight, "tutorial/use-hints");
    auto& button = W::Place("CloseButton", panel, W::At({0, -180}, theme.Size.WideButton));
    w.AddLabelButton(button, theme.Palette.Primary, "common/got-it", [&showcase] { showcase.OnClose(); })
        .GetGameObject()
        .AddComponent<ReturnKeyButton>();
    return showcase;
}

ExitGamePopup& BuildExitGamePopup(Engine::RectTransform& popup, const Theme& theme)
{
    const Widgets w(theme);
    auto& exit = BuildPopupBase<ExitGamePopup>(w, popup, 580, "exit/title");
    Engine::RectTransform& panel = *exit.UIContainer;
    AddPanelText(w, panel, "Question", "exit/saved", 40, 120, theme.Type.Body);
    // Half a button plus half the gap puts the two buttons evenly about the middle. With a width
    // of 300 and a gap of 20, say, x is 160: the left one spans -310 to -10 and the right one 10
    // to 310.
    const float x = theme.Size.HalfButton.x / 2 + theme.Space.Gap / 2;
    auto& quit = W::Place("ExitButton", panel, W::At({-x, -160}, theme.Size.HalfButton));
    w.AddLabelButton(quit, theme.Palette.Danger, "exit/quit", [&exit] { exit.OnExitGame(); });
    auto& stay = W::Place("CancelButton", panel, W::At({x, -160}, theme.Size.HalfButton));
    w.AddLabelButton(stay, theme.Palette.Positive, "exit/stay", [&exit] { exit.OnCancel(); });
    return exit;
}

} // namespace VantorelLab
