// GameScreenScene.cpp
// The game screen's objects, components, references and button bindings, and the coordinator's.
#include "game/scene/GameScreenScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizeParameters.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameViewsBuilder.h"
#include "game/scene/PhotoPlaceScene.h"
#include "game/scene/ZoomablePhotoScene.h"
#include "game/ui/SpriteOnShow.h"
#include "game/ui/Theme.h"
#include "game/ui/UIButton.h"
#include "game/ui/Widgets.h"
#include "game/views/GameScreen.h"
#include "game/views/HintVfx.h"
#include "game/views/UIController.h"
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
constexpr float BoardTop = 775;
constexpr float PanelBottom = 475;
constexpr float PanelHeight = 170;
// The board ends where the hints panel begins (its padding keeps the gap), so that a level whose
// rows fill the board keeps its last row clear of the hint buttons.
constexpr float BoardHeight = 1920 - PanelBottom - PanelHeight - BoardTop;
constexpr float KeyboardBottom = 20;
constexpr float KeyboardHeight = 440;
// The flying coins: as many as any flight may show at once.
constexpr int AnimatedCoins = 20;

constexpr std::string_view RemoveLetterVfxName = "RemoveLetterVfx";
constexpr std::string_view RevealLetterVfxName = "RevealLetterVfx";
constexpr std::string_view RevealWordVfxName = "RevealWordVfx";

constexpr RectPlacement Stretched = RectPlacement::Stretched();
using W = Widgets;

struct HintButton
{
    UIButton& Button;
    Engine::Text* Price;
};

/** A panel button with its icon, and its price with a coin below when it has one. */
HintButton AddHintButton(const Widgets& w, Engine::RectTransform& panel, const std::string& name, float x,
                         std::string_view icon, bool priced, std::function<void()> handler)
{
    const Theme& theme = w.Look();
    auto& rect = W::Place(name, panel, W::At({x, 0}, theme.Size.HintButton));
    UIButton& button = w.AddButton(rect, Frame::Button, theme.Palette.Primary, std::move(handler));
    auto& iconRect = W::Place(
        "Icon", rect, priced ? RectPlacement{{0, 0.42f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {0, 0}} : Stretched);
    w.AddIcon(iconRect, icon, theme.Type.Icon, theme.Palette.TextOnDark);
    if (!priced)
        return {button, nullptr};
    auto& priceRow = W::Place("PriceRow", rect, {{0, 0.08f}, {1, 0.44f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    W::AddCoin(W::Place("Coin", priceRow, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {48, 48}}));
    auto& priceRect = W::Place("Price", priceRow, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 0}, {-76, 0}});
    return {button, &w.AddTitle(priceRect, theme.Type.Caption, theme.Palette.TextOnDark)};
}

/** The header: back on the left, the title in the middle, the balance and add-coins on the right. */
Engine::Transform& BuildHeader(const Widgets& w, GameScreen& gameScreen, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    Engine::RectTransform& header = w.AddBackdropAndHeader(screen);
    auto& back = W::Place("BackButton", header, W::AtSide(theme.Space.HeaderInset, theme.Size.IconButton));
    w.AddIconButton(back, theme.Palette.Primary, theme.Icon.Back, [&gameScreen] { gameScreen.OnBack(); });

    auto& title = W::Place("Title", header, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {-560, 0}});
    gameScreen.TitleText = &w.AddTitle(title, theme.Type.HeaderTitle, theme.Palette.TextOnDark);
    gameScreen.TitleTextLocalize = &title.GetGameObject().AddComponent<Engine::Localize>();
    gameScreen.TitleParamsManager = &title.GetGameObject().AddComponent<Engine::LocalizeParameters>();

    const CoinChip coins = w.AddCoinChip(header, [&gameScreen] { gameScreen.OnAddCoins(); });
    gameScreen.CoinsText = &coins.Balance;
    return coins.Coin;
}

void BuildHintsPanel(const Widgets& w, GameScreen& gameScreen, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& panel = W::Place("HintsPanel", screen, W::FromBottom(PanelBottom, PanelHeight));
    gameScreen.HintsPanelCanvasGroup = &panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    const float step = theme.Size.HintButtonStep;
    const HintButton shuffle = AddHintButton(w, panel, "ShuffleButton", -1.5f * step, theme.Icon.Shuffle,
                                             false, [&gameScreen] { gameScreen.OnShuffleLetters(); });
    const HintButton remove =
        AddHintButton(w, panel, "RemoveLetterHintButton", -0.5f * step, theme.Icon.RemoveLetter, true,
                      [&gameScreen] { gameScreen.OnRemoveKeyboardLetter(); });
    const HintButton reveal =
        AddHintButton(w, panel, "RevealRandomLetterHintButton", 0.5f * step, theme.Icon.RevealLetter, true,
                      [&gameScreen] { gameScreen.OnRevealRandomLetter(); });
    const HintButton word =
        AddHintButton(w, panel, "RevealWordHintButton", 1.5f * step, theme.Icon.RevealWord, true,
                      [&gameScreen] { gameScreen.OnRevealSelectedWord(); });
    gameScreen.ShuffleButton = &shuffle.Button;
    gameScreen.RemoveLetterHintButton = &remove.Button;
    gameScreen.RevealRandomLetterHintButton = &reveal.Button;
    gameScreen.RevealWordHintButton = &word.Button;
    gameScreen.HintButtonStep = step;
    gameScreen.RemoveLetterHintPriceText = remove.Price;
    gameScreen.RevealRandomLetterHintPriceText = reveal.Price;
    gameScreen.RevealWordHintPriceText = word.Price;
}

/** The darkening overlay with the tip, which takes the taps on the dark part, and the finger. */
void BuildTutorialLayer(const Widgets& w, GameScreen& gameScreen, Engine::RectTransform& screen)
{
    const Theme& theme = w.Look();
    auto& overlay = W::Place("TutorialOverlay", screen, Stretched);
    Engine::Image& shade = W::AddImage(overlay, theme.Palette.TutorialDim);
    gameScreen.TutorialOverlay = &overlay.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& background = overlay.GetGameObject().AddComponent<Engine::Button>();
    background.SetTargetGraphic(&shade);
    background.OnClick().Subscribe([] {
        if (TutorialController* tutorial = TutorialController::Instance())
            tutorial->OnBackgroundClicked();
    });
    auto& tip = W::Place("TutorialTip", overlay, W::FromTop(theme.Size.PlayPhotoTop + 120, 360, 80));
    Engine::Text& tipText = w.AddTitle(tip, theme.Type.Body, theme.Palette.TextOnDark);
    tipText.SetWrapping(true);
    tipText.SetBalancedWrapping(true);
    gameScreen.TutorialTip = &tip.GetGameObject().AddComponent<Engine::Localize>();
    overlay.GetGameObject().SetActive(false);

    // A dark hand on a light card: it reads on the light tiles it points at and on the dark
    // screen around them, and the glyph's holes show the card, not what lies under it. The screen
    // lays it beside what it points at and turns the hand towards it.
    auto& finger =
        W::Place("TutorialFinger", screen, RectPlacement::Centred({theme.Size.Finger, theme.Size.Finger}));
    W::AddFrame(finger, Frame::Pill, theme.Palette.FingerOutline).SetRaycastTarget(false);
    gameScreen.TutorialHand = &w.AddIcon(W::Place("Hand", finger, Stretched), theme.Icon.Finger,
                                         theme.Type.Finger, theme.Palette.Finger);
    gameScreen.TutorialFinger = &finger.GetGameObject();
    finger.GetGameObject().SetActive(false);
}

/** A hint effect's template: a tinted tile of `size` that grows and fades. */
Engine::TemplateFactory HintVfxTemplate(std::string name, Vector2 size, Color color)
{
    auto sprite = Widgets::FrameSprite(Frame::Tile, color);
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

void RegisterVfxTemplates(const Theme& theme)
{
    const Theme::PaletteColors& palette = theme.Palette;
    for (const auto& [name, size, color] :
         {std::tuple{RemoveLetterVfxName, Vector2{170, 170}, palette.RemoveGlow},
          std::tuple{RevealLetterVfxName, Vector2{150, 150}, palette.RevealGlow},
          std::tuple{RevealWordVfxName, Vector2{640, 150}, palette.WordGlow}})
        Engine::Templates::Register(std::string(name), HintVfxTemplate(std::string(name), size, color));
}

/**
 * The level completed effect: golden rays behind the finished board with confetti falling
 * through them, both generated pictures; hidden until the level is done.
 */
Engine::GameObject& BuildLevelCompletedVfx(Engine::Transform& parent, const Theme& theme)
{
    auto& root = W::Place("LevelCompletedVfx", parent, Stretched);
    auto& rays = W::Place("Rays", root, Stretched);
    Engine::Image& raysImage = W::AddImage(rays, theme.Palette.CompletedGlow);
    raysImage.SetPreserveAspect(true);
    raysImage.SetRaycastTarget(false);
    auto& confetti = W::Place("Confetti", root, Stretched);
    Engine::Image& confettiImage = W::AddImage(confetti, Color::White());
    confettiImage.SetPreserveAspect(true);
    confettiImage.SetRaycastTarget(false);
    // Both pictures are decoded when a level is first completed, not at start-up.
    root.GetGameObject().SetActive(false);
    rays.GetGameObject().AddComponent<SpriteOnShow>().Path = "UI/Rays";
    confetti.GetGameObject().AddComponent<SpriteOnShow>().Path = "UI/Confetti";
    return root.GetGameObject();
}

} // namespace

GameScreenObjects BuildGameScreen(Engine::RectTransform& screen, Engine::Canvas& canvas,
                                  Engine::CanvasScaler& canvasScaler, Engine::Transform& zoomOverlayParent,
                                  const Theme& theme)
{
    const Widgets w(theme);
    Engine::GameObject& object = screen.GetGameObject();
    // Wired while inactive: the screen controller's first activation finds every reference set.
    object.SetActive(false);
    auto& gameScreen = object.AddComponent<GameScreen>();
    gameScreen.SetReferences(&object.AddComponent<Engine::CanvasGroup>(), &screen, &canvas);
    Engine::Transform& coinIcon = BuildHeader(w, gameScreen, screen);

    const PhotoPlace place = BuildPhotoPlace(screen, theme);
    const ZoomablePhotoObjects photo =
        BuildZoomablePhoto(object.GetScene(), place.Frame, zoomOverlayParent, canvasScaler, theme);
    // The zoom carries the photo's own rectangle out of the frame and back.
    place.Follow(*photo.Photo.Photo, photo.Photo.Photo->GetRectTransform());
    gameScreen.ZoomablePhoto = &photo.Photo;
    photo.ZoomButton.OnClick().Subscribe([&gameScreen] { gameScreen.OnToggleZoom(); });
    photo.CloseButton.OnClick().Subscribe([&gameScreen] { gameScreen.OnToggleZoom(); });

    auto& boardContainer = W::Place("WordBoardContainer", screen, W::FromTop(BoardTop, BoardHeight));
    gameScreen.WordBoardContainer = &boardContainer;
    gameScreen.AroundBoardHeight = BoardTop + PanelBottom + PanelHeight;
    gameScreen.WordBoard = &GameViewsBuilder::BuildWordBoard(boardContainer, canvas, screen, theme);
    BuildHintsPanel(w, gameScreen, screen);
    // Keys read their letters' colour when they wake, so the keyboard is built awake, outside the
    // inactive screen, and then moved under it.
    auto& keyboardArea = Engine::CreateUIObject(object.GetScene(), "KeyboardArea", nullptr,
                                                W::FromBottom(KeyboardBottom, KeyboardHeight));
    gameScreen.DedicatedKeyboard = &GameViewsBuilder::BuildDedicatedKeyboard(keyboardArea, canvas, theme);
    keyboardArea.SetParent(&screen, false);
    BuildTutorialLayer(w, gameScreen, screen);
    return {gameScreen, coinIcon};
}

UIController& BuildViewCoordinator(const GameScreenObjects& gameScreen, Engine::Transform& effectsLayer,
                                   Engine::Transform& levelCompletedVfxParent, const Theme& theme)
{
    RegisterVfxTemplates(theme);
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
        auto& coin = W::Place("AnimatedCoin" + std::to_string(i), effectsLayer,
                              RectPlacement::Centred(theme.Size.FlyingCoin));
        W::AddCoin(coin);
        coin.GetGameObject().SetActive(false);
        ui.AnimatedCoinsPool.push_back(&coin.GetGameObject());
    }
    ui.LevelCompletedVfx = &BuildLevelCompletedVfx(levelCompletedVfxParent, theme);
    object.SetActive(true);
    return ui;
}

} // namespace VantorelLab
