// main.cpp
// A small canvas on the application shell: a photo, texts in three scripts and a button that counts taps.
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FPSDisplay.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace
{

using Engine::Vector2;

/** A rectangle centred horizontally, `y` below the top of its parent, of `size` reference pixels. */
Engine::GameObject& Place(Engine::Scene& scene, const std::string& name, Engine::Transform& parent, float y,
                          Vector2 size)
{
    // The object is created with a `RectTransform`, which is what makes the cast on the next line
    // valid.
    auto& object = scene.CreateObject(name, std::make_unique<Engine::RectTransform>(), &parent);
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    // Both anchors sit on one point, the middle of the parent's top edge, so the size delta is the
    // full size. The pivot is the rectangle's own top middle, and `y` is negated because it counts
    // downwards: a photo at 160 with height 700 ends at 860, 40 above the greeting at 900.
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -y});
    rect.SetSizeDelta(size);
    return object;
}

Engine::Text& AddText(Engine::GameObject& object, const std::string& content, int size, bool bold = false)
{
    auto& text = object.AddComponent<Engine::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Texts take no taps, so a tap on the button's label can reach the face beneath it.
    text.SetRaycastTarget(false);
    if (bold)
        text.SetFont(Engine::Fonts::Find(Engine::Fonts::Bold));
    return text;
}

void BuildDemo(Engine::Scene& scene)
{
    auto& canvasObject = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
    canvasObject.AddComponent<Engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    Engine::Transform& canvas = canvasObject.GetTransform();

    auto& background = Place(scene, "Background", canvas, 0, {1080, 1920});
    background.AddComponent<Engine::Image>().SetColor({0.12f, 0.16f, 0.22f, 1});

    auto& photo = Place(scene, "Photo", canvas, 160, {900, 700}).AddComponent<Engine::Image>();
    photo.SetSprite(Engine::Resources::LoadSprite("Levels/Photos/1"));
    photo.SetPreserveAspect(true);

    AddText(Place(scene, "Title", canvas, 40, {1000, 100}), "Wordframe", 72, true);
    AddText(Place(scene, "Greeting", canvas, 900, {1000, 240}),
            "Καλώς ορίσατε!\nДобре дошли!\n<color=#FFC040>Přijmout</color>", 56);

    // The image is both the visible face and the button's target graphic. The label is a child of
    // the same size, centred over it.
    auto& buttonObject = Place(scene, "Button", canvas, 1260, {600, 160});
    auto& face = buttonObject.AddComponent<Engine::Image>();
    face.SetColor({0.2f, 0.55f, 0.9f, 1});
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    auto& label =
        AddText(Place(scene, "Label", buttonObject.GetTransform(), 0, {600, 160}), "Tap me", 60, true);

    // Shared because the handler outlives this function: its copy of the pointer keeps the counter
    // alive.
    auto taps = std::make_shared<int>(0);
    // `label` and `face` are references to components, so the captures stay good after this
    // function returns, but only while those objects exist.
    button.OnClick().Subscribe([&label, &face, taps] {
        ++*taps;
        label.SetText(fmt::format("Taps: {}", *taps));
        // Odd counts turn the face orange and even ones blue: the first tap changes the colour,
        // the second restores it.
        face.SetColor(*taps % 2 ? Engine::Color{0.9f, 0.45f, 0.2f, 1} : Engine::Color{0.2f, 0.55f, 0.9f, 1});
    });

    scene.CreateObject("Diagnostics").AddComponent<VantorelLab::FPSDisplay>();
}

} // namespace

int main(int argc, char** argv)
{
    auto shell = Engine::SdlShell::FromCommandLine(argc, argv);
    // Without a shell there is nothing to run, so the program ends with 1.
    if (!shell)
        return 1;
    // The scene is filled before `Run` takes over.
    BuildDemo(shell->GetApplication().GetScene());
    shell->Run();
    return 0;
}
