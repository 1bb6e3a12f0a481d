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
#include "game/scene/GameViewsBuilder.h"
#include "game/scene/MenuWidgets.h"
#include "game/screens/CollectVideoRewardPopup.h"
#include "game/screens/ExitGamePopup.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/WatchAdPopup.h"
#include "game/ui/PopupController.h"
#include "game/ui/UIButton.h"
#include "game/views/GameScreen.h"

#include <string>
#include <string_view>

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using Engine::Vector2;
using W = MenuWidgets;

constexpr Color PanelFace{0.96f, 0.95f, 0.92f, 1};
constexpr Color PanelText{0.16f, 0.16f, 0.22f, 1};
constexpr float PanelWidth = 880;
constexpr Vector2 CloseSize{110, 110};
constexpr Vector2 WideButton{600, 160};
constexpr Vector2 ToggleSize{220, 120};
constexpr Color SwitchOn{0.30f, 0.68f, 0.36f, 1};
constexpr Color SwitchOff{0.55f, 0.56f, 0.60f, 1};
constexpr Color CloseFace{0.78f, 0.30f, 0.28f, 1};
constexpr Color Warning{0.80f, 0.22f, 0.18f, 1};
constexpr Color PointerColor{1.0f, 0.55f, 0.10f, 1};
constexpr std::string_view PointerTemplateName = "ShowcasePointer";

/**
 * The popup's component on `popup`, its dimming background and its panel of `height`, centred
 * `y` above the middle, with the title across its top.
 */
template <typename T>
T& BuildPopupBase(Engine::RectTransform& popup, float height, const std::string& title, float y = 0)
{
    auto& component = popup.GetGameObject().AddComponent<T>();
    auto& background = W::Place("Background", popup, RectPlacement::Stretched());
    component.Background = &W::AddImage(background, {0, 0, 0, 0});
    auto& backgroundButton = background.GetGameObject().AddComponent<Engine::Button>();
    backgroundButton.OnClick().Subscribe([] {
        if (PopupController* popups = PopupController::Instance())
            popups->OnBackgroundClicked();
    });
    auto& panel = W::Place("Panel", popup, W::At({0, y}, {PanelWidth, height}));
    W::AddTile(panel, PanelFace);
    component.UIContainer = &panel;
    if (!title.empty())
        W::AddText(W::Place("Title", panel, W::FromTop(40, 110, 120)), 68, PanelText).SetText(title);
    return component;
}

/** The round close button in the panel's upper right corner. */
void AddCloseButton(Engine::RectTransform& panel, std::function<void()> onClose)
{
    auto& close = W::Place("CloseButton", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, CloseSize});
    W::AddButton(close, CloseFace, "\xC3\x97", std::move(onClose)); // U+00D7 MULTIPLICATION SIGN
}

/** A text placed `y` above the panel's middle. */
Engine::Text& AddPanelText(Engine::RectTransform& panel, const std::string& name, float y, float height,
                           int size, Color color = PanelText)
{
    Engine::Text& text =
        W::AddText(W::Place(name, panel, W::At({0, y}, {PanelWidth - 120, height})), size, color, false);
    text.SetWrapping(true);
    return text;
}

/** The coin picture with an amount beside it, `y` above the panel's middle. */
Engine::Text& AddReward(Engine::RectTransform& panel, float y, Engine::Transform** coinIcon = nullptr)
{
    auto& row = W::Place("Reward", panel, W::At({0, y}, {360, 130}));
    auto& icon = W::Place("CoinIcon", row, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {110, 110}});
    W::AddTile(icon, W::CoinGold).SetRaycastTarget(false);
    if (coinIcon)
        *coinIcon = &icon;
    auto& amount = W::Place("RewardAmountText", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {70, 0}, {-140, 0}});
    return W::AddText(amount, 96, W::CoinGold);
}

/** A switch's picture: the tile in its state's colour with the switch's symbol on it. */
Engine::Image& AddToggle(Engine::RectTransform& panel, const std::string& name, const std::string& label,
                         float y, const std::string& symbol, std::function<void()> onToggle)
{
    auto& row = W::Place(name + "Row", panel, W::At({0, y}, {PanelWidth - 160, ToggleSize.y}));
    auto& caption = W::Place("Caption", row, {{0, 0}, {0.6f, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    W::AddText(caption, 60, PanelText, false).SetAlignment(Engine::TextAnchor::MiddleLeft);
    caption.GetGameObject().GetComponent<Engine::Text>()->SetText(label);
    auto& toggle = W::Place(name + "Toggle", row, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, ToggleSize});
    UIButton& button = W::AddButton(toggle, SwitchOn, symbol, std::move(onToggle));
    return static_cast<Engine::Image&>(*button.TargetGraphic());
}

void RegisterPointerTemplate()
{
    Engine::Templates::Register(
        std::string(PointerTemplateName),
        [](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
            // The root sits on the presented button; the arrow above it points down at it.
            auto& root = Engine::CreateUIObject(scene, std::string(PointerTemplateName), parent,
                                                RectPlacement::Centred({0, 0}));
            root.GetGameObject().SetActive(false);
            auto& arrow = Engine::CreateUIObject(scene, "Arrow", &root, W::At({0, 150}, {140, 120}));
            W::AddText(arrow, 110, PointerColor)
                .SetText("\xE2\x96\xBC"); // U+25BC BLACK DOWN-POINTING TRIANGLE
            return root.GetGameObject();
        });
}

} // namespace

SettingsPopup& BuildSettingsPopup(Engine::RectTransform& popup)
{
    auto& settings = BuildPopupBase<SettingsPopup>(popup, 900, "Settings");
    Engine::RectTransform& panel = *settings.UIContainer;
    AddCloseButton(panel, [&settings] { settings.OnClose(); });
    settings.SoundOnSprite = GameViewsBuilder::TileSprite(SwitchOn);
    settings.SoundOffSprite = GameViewsBuilder::TileSprite(SwitchOff);
    settings.MusicOnSprite = settings.SoundOnSprite;
    settings.MusicOffSprite = settings.SoundOffSprite;
    settings.SoundImage = &AddToggle(panel, "Sound", "Sound", 190, "\xE2\x99\xAA", // U+266A EIGHTH NOTE
                                     [&settings] { settings.OnToggleSound(); });
    settings.MusicImage = &AddToggle(panel, "Music", "Music", 30, "\xE2\x99\xAB", // U+266B BEAMED NOTES
                                     [&settings] { settings.OnToggleMusic(); });
    auto& privacy = W::Place("PrivacyPolicyButton", panel, W::At({0, -170}, WideButton));
    W::AddButton(privacy, W::ButtonFace, "Privacy policy", [&settings] { settings.OnPrivacyPolicy(); });
    AddPanelText(panel, "VersionCaption", -330, 60, 40).SetText("Version");
    settings.AppVersionText = &AddPanelText(panel, "AppVersionText", -380, 60, 40);
    return settings;
}

WatchAdPopup& BuildWatchAdPopup(Engine::RectTransform& popup)
{
    auto& watchAd = BuildPopupBase<WatchAdPopup>(popup, 860, "Free coins");
    Engine::RectTransform& panel = *watchAd.UIContainer;
    AddCloseButton(panel, [&watchAd] { watchAd.OnClose(); });
    watchAd.RewardAmountText = &AddReward(panel, 180);
    AddPanelText(panel, "Offer", 30, 140, 48).SetText("Watch a short video and the coins are yours.");
    auto& watch = W::Place("WatchButton", panel, W::At({0, -150}, WideButton));
    W::AddButton(watch, W::PlayFace, "Watch video", [&watchAd] { watchAd.OnWatchAd(); });
    watchAd.VideoNotAvailableText = &AddPanelText(panel, "VideoNotAvailableText", -310, 120, 42, Warning);
    watchAd.VideoNotAvailableText->SetText("No video is ready right now. Please try again later.");
    return watchAd;
}

CollectVideoRewardPopup& BuildCollectVideoRewardPopup(Engine::RectTransform& popup)
{
    auto& collect = BuildPopupBase<CollectVideoRewardPopup>(popup, 720, "Thank you!");
    Engine::RectTransform& panel = *collect.UIContainer;
    collect.RewardAmountText = &AddReward(panel, 110, &collect.CoinIcon);
    AddPanelText(panel, "Thanks", -40, 100, 48).SetText("Your coins are waiting.");
    auto& button = W::Place("CollectButton", panel, W::At({0, -210}, WideButton));
    W::AddButton(button, W::PlayFace, "Collect", [&collect] { collect.OnCollect(); });
    return collect;
}

MessagePopup& BuildMessagePopup(Engine::RectTransform& popup)
{
    auto& message = BuildPopupBase<MessagePopup>(popup, 620, "");
    Engine::RectTransform& panel = *message.UIContainer;
    auto& text = W::Place("MessageText", panel, W::At({0, 90}, {PanelWidth - 120, 300}));
    message.MessageText = &W::AddLocalizedText(text, 54, PanelText, "");
    auto& button = W::Place("Button", panel, W::At({0, -180}, WideButton));
    W::AddButton(button, W::ButtonFace, "", [&message] { message.OnClose(); });
    auto& label = W::Place("ButtonText", button, RectPlacement::Stretched());
    message.ButtonText = &W::AddLocalizedText(label, 56, Color::White(), "common/ok");
    return message;
}

HintsShowcasePopup& BuildHintsShowcasePopup(Engine::RectTransform& popup, const GameScreen& gameScreen)
{
    RegisterPointerTemplate();
    // The panel stands high, clear of the hint buttons that rise through the dimming below it.
    auto& showcase = BuildPopupBase<HintsShowcasePopup>(popup, 560, "", 260);
    Engine::RectTransform& panel = *showcase.UIContainer;
    showcase.ShuffleTransform = &gameScreen.ShuffleButton->GetTransform();
    showcase.RevealLetterTransform = &gameScreen.RevealRandomLetterHintButton->GetTransform();
    showcase.RemoveLetterTransform = &gameScreen.RemoveLetterHintButton->GetTransform();
    showcase.RevealWordTransform = &gameScreen.RevealWordHintButton->GetTransform();
    showcase.PointerTemplate = PointerTemplateName;
    auto& text = W::Place("Text", panel, W::At({0, 70}, {PanelWidth - 120, 300}));
    showcase.Text = &W::AddLocalizedText(text, 52, PanelText, "tutorial/use-hints");
    auto& button = W::Place("CloseButton", panel, W::At({0, -170}, WideButton));
    W::AddButton(button, W::ButtonFace, "", [&showcase] { showcase.OnClose(); });
    W::AddLocalizedText(W::Place("Label", button, RectPlacement::Stretched()), 56, Color::White(),
                        "common/got-it");
    return showcase;
}

ExitGamePopup& BuildExitGamePopup(Engine::RectTransform& popup)
{
    auto& exit = BuildPopupBase<ExitGamePopup>(popup, 560, "Quit the game?");
    Engine::RectTransform& panel = *exit.UIContainer;
    AddPanelText(panel, "Question", 50, 120, 48).SetText("Your progress is saved.");
    auto& quit = W::Place("ExitButton", panel, W::At({-190, -150}, {340, 150}));
    W::AddButton(quit, CloseFace, "Quit", [&exit] { exit.OnExitGame(); });
    auto& stay = W::Place("CancelButton", panel, W::At({190, -150}, {340, 150}));
    W::AddButton(stay, W::PlayFace, "Stay", [&exit] { exit.OnCancel(); });
    return exit;
}

} // namespace VantorelLab
