// GameScreenScene.cpp
// The game screen's objects, components, references and button bindings, and the coordinator's.
#include "game/scene/GameScreenScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/scene/ZoomablePhotoScene.h"
#include "game/ui/UIButton.h"
#include "game/views/GameScreen.h"
#include "game/views/HintVfx.h"
#include "game/views/UIController.h"
#include "game/views/ViewStyle.h"
#include "game/views/ZoomablePhoto.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace VantorelLab
{

namespace
{

using Engine::Color;
using Engine::RectPlacement;
using Engine::Vector2;

// The layout, in units of the 1080 x 1920 reference canvas, from the top down.
constexpr float HeaderHeight = 150;
constexpr float PhotoTop = 160;
constexpr float PhotoHeight = 600;
constexpr float BoardTop = 775;
constexpr float PanelBottom = 475;
constexpr float PanelHeight = 170;
// The board ends where the hints panel begins (its padding keeps the gap), so that a level whose
// rows fill the board keeps its last row clear of the hint buttons.
constexpr float BoardHeight = 1920 - PanelBottom - PanelHeight - BoardTop;
constexpr float KeyboardBottom = 20;
constexpr float KeyboardHeight = 440;
constexpr Vector2 HintButtonSize{210, 150};
constexpr float HintButtonStep = 240;
// The flying coins: as many as any flight may show at once.
constexpr int AnimatedCoins = 20;
constexpr Vector2 CoinSize{72, 72};

constexpr Color Backdrop{0.11f, 0.13f, 0.19f, 1};
constexpr Color HeaderShade{0.07f, 0.08f, 0.12f, 1};
constexpr Color ButtonFace{0.25f, 0.42f, 0.78f, 1};
constexpr Color CoinChip{0.16f, 0.18f, 0.26f, 1};
constexpr Color CoinGold{1.0f, 0.78f, 0.18f, 1};
constexpr Color OverlayShade{0, 0, 0, 0.72f};
constexpr Color FingerColor{1.0f, 0.55f, 0.10f, 1};
constexpr Color RemoveGlow{1.0f, 0.45f, 0.30f, 0.9f};
constexpr Color RevealGlow{0.50f, 0.80f, 1.0f, 0.9f};
constexpr Color WordGlow{1.0f, 0.85f, 0.35f, 0.8f};
constexpr Color CompletedGlow{1.0f, 0.85f, 0.40f, 0.22f};

constexpr std::string_view RemoveLetterVfxName = "RemoveLetterVfx";
constexpr std::string_view RevealLetterVfxName = "RevealLetterVfx";
constexpr std::string_view RevealWordVfxName = "RevealWordVfx";

constexpr RectPlacement Stretched = RectPlacement::Stretched();

/** A band across the parent, `top` below its upper edge. */
constexpr RectPlacement FromTop(float top, float height, float margin = 0)
{
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, height}};
}

/** A band across the parent, `bottom` above its lower edge. */
constexpr RectPlacement FromBottom(float bottom, float height)
{
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, bottom}, {0, height}};
}

Engine::RectTransform& Place(std::string name, Engine::Transform& parent, const RectPlacement& placement)
{
    return Engine::CreateUIObject(parent.GetGameObject().GetScene(), std::move(name), &parent, placement);
}

Engine::Image& AddImage(Engine::RectTransform& rect, Color color)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Image& AddTile(Engine::RectTransform& rect, Color color)
{
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(GameViewsBuilder::TileSprite(color));
    image.SetType(Engine::ImageType::Sliced);
    return image;
}

Engine::Text& AddText(Engine::RectTransform& rect, int size, Color color, bool bold = true)
{
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFont(Engine::Fonts::Find(bold ? Engine::Fonts::Bold : Engine::Fonts::Regular));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

template <typename Handler>
UIButton& AddButton(Engine::RectTransform& rect, Engine::Image& face, Handler handler)
{
    auto& button = rect.GetGameObject().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.OnClick().Subscribe(std::move(handler));
    return button;
}

struct HintButton
{
    UIButton& Button;
    Engine::Text* Price;
};

/** A panel button with its symbol, and its price below when it has one. */
template <typename Handler>
HintButton AddHintButton(Engine::RectTransform& panel, const std::string& name, float x,
                         const std::string& symbol, bool priced, Handler handler)
{
    auto& rect = Place(name, panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, HintButtonSize});
    UIButton& button = AddButton(rect, AddTile(rect, ButtonFace), std::move(handler));
    auto& label = Place("Symbol", rect,
                        priced ? RectPlacement{{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}} : Stretched);
    AddText(label, 60, Color::White()).SetText(symbol);
    if (!priced)
        return {button, nullptr};
    auto& priceRect = Place("Price", rect, {{0, 0}, {1, 0.4f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    return {button, &AddText(priceRect, 40, CoinGold)};
}

/** The header: back on the left, the title in the middle, the balance and add-coins on the right. */
Engine::Transform& BuildHeader(GameScreen& gameScreen, Engine::RectTransform& screen)
{
    auto& header = Place("Header", screen, FromTop(0, HeaderHeight));
    AddImage(header, HeaderShade);
    auto& back = Place("BackButton", header, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {120, 120}});
    AddButton(back, AddTile(back, ButtonFace), [&gameScreen] { gameScreen.OnBack(); });
    AddText(Place("Symbol", back, Stretched), 72, Color::White()).SetText("\xE2\x80\xB9"); // U+2039

    auto& title = Place("Title", header, {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {520, 0}});
    gameScreen.TitleText = &AddText(title, 60, Color::White());
    gameScreen.TitleTextLocalize = &title.GetGameObject().AddComponent<Engine::Localize>();
    gameScreen.TitleParamsManager = &title.GetGameObject().AddComponent<Engine::LocalizeParameters>();

    auto& coins = Place("AddCoinsButton", header, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {300, 110}});
    AddButton(coins, AddTile(coins, CoinChip), [&gameScreen] { gameScreen.OnAddCoins(); });
    auto& icon = Place("CoinIcon", coins, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, CoinSize});
    AddTile(icon, CoinGold).SetRaycastTarget(false);
    auto& balance = Place("Coins", coins, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-120, 0}});
    gameScreen.CoinsText = &AddText(balance, 52, Color::White());
    AddText(Place("Plus", coins, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {60, 80}}), 60, CoinGold)
        .SetText("+");
    return icon;
}

void BuildHintsPanel(GameScreen& gameScreen, Engine::RectTransform& screen)
{
    auto& panel = Place("HintsPanel", screen, FromBottom(PanelBottom, PanelHeight));
    gameScreen.HintsPanelCanvasGroup = &panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    const HintButton shuffle =
        AddHintButton(panel, "ShuffleButton", -1.5f * HintButtonStep, "\xE2\x87\x84", false,
                      [&gameScreen] { gameScreen.OnShuffleLetters(); }); // U+21C4
    const HintButton remove =
        AddHintButton(panel, "RemoveLetterHintButton", -0.5f * HintButtonStep, "\xE2\x9C\x95", true, // U+2715
                      [&gameScreen] { gameScreen.OnRemoveKeyboardLetter(); });
    const HintButton reveal = AddHintButton(panel, "RevealRandomLetterHintButton", 0.5f * HintButtonStep,
                                            "A?", true, [&gameScreen] { gameScreen.OnRevealRandomLetter(); });
    const HintButton word = AddHintButton(panel, "RevealWordHintButton", 1.5f * HintButtonStep, "ABC", true,
                                          [&gameScreen] { gameScreen.OnRevealSelectedWord(); });
    gameScreen.ShuffleButton = &shuffle.Button;
    gameScreen.RemoveLetterHintButton = &remove.Button;
    gameScreen.RevealRandomLetterHintButton = &reveal.Button;
    gameScreen.RevealWordHintButton = &word.Button;
    gameScreen.RemoveLetterHintPriceText = remove.Price;
    gameScreen.RevealRandomLetterHintPriceText = reveal.Price;
    gameScreen.RevealWordHintPriceText = word.Price;
}

/** The darkening overlay with the tip, which takes the taps on the dark part, and the finger. */
void BuildTutorialLayer(GameScreen& gameScreen, Engine::RectTransform& screen)
{
    auto& overlay = Place("TutorialOverlay", screen, Stretched);
    Engine::Image& shade = AddImage(overlay, OverlayShade);
    gameScreen.TutorialOverlay = &overlay.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& background = overlay.GetGameObject().AddComponent<Engine::Button>();
    background.SetTargetGraphic(&shade);
    background.OnClick().Subscribe([] {
        if (TutorialController* tutorial = TutorialController::Instance())
            tutorial->OnBackgroundClicked();
    });
    auto& tip = Place("TutorialTip", overlay, FromTop(PhotoTop + 120, 360, 80));
    Engine::Text& tipText = AddText(tip, 54, Color::White());
    tipText.SetWrapping(true);
    gameScreen.TutorialTip = &tip.GetGameObject().AddComponent<Engine::Localize>();
    overlay.GetGameObject().SetActive(false);

    // The fingertip is the top of the glyph, so the pivot puts it on the point shown.
    auto& finger =
        Place("TutorialFinger", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.92f}, {0, 0}, {160, 180}});
    AddText(finger, 150, FingerColor).SetText("\xE2\x98\x9D"); // U+261D
    gameScreen.TutorialFinger = &finger.GetGameObject();
    finger.GetGameObject().SetActive(false);
}

/** A hint effect's template: a tinted tile of `size` that grows and fades. */
Engine::TemplateFactory HintVfxTemplate(std::string name, Vector2 size, Color color)
{
    auto sprite = GameViewsBuilder::TileSprite(color);
    return [name = std::move(name), size, sprite](Engine::Scene& scene,
                                                  Engine::Transform* parent) -> Engine::GameObject& {
        auto& root = Engine::CreateUIObject(scene, name, parent, RectPlacement::Centred(size));
        // Built hidden: the effect plays when its pool shows it, with every reference set.
        root.GetGameObject().SetActive(false);
        auto& vfx = root.GetGameObject().AddComponent<HintVfx>();
        vfx.Group = &root.GetGameObject().AddComponent<Engine::CanvasGroup>();
        vfx.Group->SetBlocksRaycasts(false);
        auto& picture = Engine::CreateUIObject(scene, "Picture", &root, Stretched);
        auto& image = picture.GetGameObject().AddComponent<Engine::Image>();
        image.SetSprite(sprite);
        image.SetType(Engine::ImageType::Sliced);
        image.SetRaycastTarget(false);
        vfx.Picture = &picture;
        return root.GetGameObject();
    };
}

void RegisterVfxTemplates()
{
    for (const auto& [name, size, color] : {std::tuple{RemoveLetterVfxName, Vector2{170, 170}, RemoveGlow},
                                            std::tuple{RevealLetterVfxName, Vector2{150, 150}, RevealGlow},
                                            std::tuple{RevealWordVfxName, Vector2{640, 150}, WordGlow}})
        Engine::Templates::Register(std::string(name), HintVfxTemplate(std::string(name), size, color));
}

} // namespace

GameScreenObjects BuildGameScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                  Engine::CanvasScaler& canvasScaler, Engine::Transform& zoomOverlayParent,
                                  const ViewStyle& style)
{
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& gameScreen = object.AddComponent<GameScreen>();
    gameScreen.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    AddImage(Place("Background", screen, Stretched), Backdrop);
    Engine::Transform& coinIcon = BuildHeader(gameScreen, screen);

    auto& frame = Place("PhotoFrame", screen, FromTop(PhotoTop, PhotoHeight, 20));
    const ZoomablePhotoObjects photo =
        BuildZoomablePhoto(object.GetScene(), frame, zoomOverlayParent, canvasScaler);
    gameScreen.ZoomablePhoto = &photo.Photo;
    photo.ZoomButton.OnClick().Subscribe([&gameScreen] { gameScreen.OnToggleZoom(); });
    photo.CloseButton.OnClick().Subscribe([&gameScreen] { gameScreen.OnToggleZoom(); });

    auto& boardContainer = Place("WordBoardContainer", screen, FromTop(BoardTop, BoardHeight));
    gameScreen.WordBoardContainer = &boardContainer;
    gameScreen.WordBoard =
        &GameViewsBuilder::BuildWordBoard(boardContainer, canvas, canvasScaler, screen, style);
    BuildHintsPanel(gameScreen, screen);
    // Keys read their letters' colour when they wake, so the keyboard is built awake, outside the
    // inactive screen, and then moved under it.
    auto& keyboardArea = Engine::CreateUIObject(object.GetScene(), "KeyboardArea", nullptr,
                                                FromBottom(KeyboardBottom, KeyboardHeight));
    gameScreen.DedicatedKeyboard = &GameViewsBuilder::BuildDedicatedKeyboard(keyboardArea, canvas, style);
    keyboardArea.SetParent(&screen, false);
    BuildTutorialLayer(gameScreen, screen);
    return {gameScreen, coinIcon};
}

UIController& BuildViewCoordinator(const GameScreenObjects& gameScreen, Engine::Transform& effectsLayer,
                                   Engine::Transform& levelCompletedVfxParent)
{
    RegisterVfxTemplates();
    Engine::Scene& scene = effectsLayer.GetGameObject().GetScene();
    Engine::GameObject& object = scene.CreateObject("UIController");
    // Wired while inactive: the pools are made when it is first enabled, from these settings.
    object.SetActive(false);
    auto& ui = object.AddComponent<UIController>();
    ui.GameScreen = &gameScreen.Screen;
    ui.WordBoard = gameScreen.Screen.WordBoard;
    ui.DedicatedKeyboard = gameScreen.Screen.DedicatedKeyboard;
    ui.DefaultAnimatedCoinsFinish = &gameScreen.CoinIcon;
    ui.RemoveLetterVfxTemplate = RemoveLetterVfxName;
    ui.RevealLetterVfxTemplate = RevealLetterVfxName;
    ui.RevealWordVfxTemplate = RevealWordVfxName;
    ui.VfxParent = &effectsLayer;
    for (int i = 0; i < AnimatedCoins; ++i)
    {
        auto& coin =
            Place("AnimatedCoin" + std::to_string(i), effectsLayer, RectPlacement::Centred(CoinSize));
        AddTile(coin, CoinGold).SetRaycastTarget(false);
        coin.GetGameObject().SetActive(false);
        ui.AnimatedCoinsPool.push_back(&coin.GetGameObject());
    }
    auto& glow = Place("LevelCompletedVfx", levelCompletedVfxParent, Stretched);
    AddImage(glow, CompletedGlow).SetRaycastTarget(false);
    glow.GetGameObject().SetActive(false);
    ui.LevelCompletedVfx = &glow.GetGameObject();
    object.SetActive(true);
    return ui;
}

} // namespace VantorelLab
