// FPSDisplay.cpp
// The overlay canvas and the smoothing of the frame time.
#include "game/ui/FPSDisplay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>
#include <limits>
#include <memory>

namespace VantorelLab
{

namespace
{

// Above the game's canvases, yet below the consent popup and the stand-in advert (the two sort
// orders above it), which must stay on top and take every tap.
constexpr int OverlaySortOrder = std::numeric_limits<int16_t>::max() - 2;

} // namespace

std::string FPSDisplay::Label(float seconds)
{
    return fmt::format("{0} ms ({1} fps)", Engine::Culture::FormatNumber(seconds * 1000.0, 1),
                       Engine::Culture::FormatNumber(1.0 / seconds, 0));
}

void FPSDisplay::Awake()
{
    // A canvas of its own at the root: canvases live on root objects, and this one must draw last.
    auto& overlay = GetScene().CreateObject("FPSDisplay", std::make_unique<Engine::RectTransform>(), nullptr);
    overlay.AddComponent<Engine::Canvas>().SetSortOrder(OverlaySortOrder);
    // In the top-left corner.
    auto& rect = Engine::CreateUIObject(GetScene(), "Label", &overlay.GetTransform(),
                                        {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
    _label = &rect.GetGameObject().AddComponent<Engine::Text>();
    _label->SetColor(Engine::Color::White());
    _label->SetAlignment(Engine::TextAnchor::UpperLeft);
    _label->SetRaycastTarget(false);
    _overlay = &overlay;
}

void FPSDisplay::OnEnable()
{
    if (auto* overlay = _overlay.Get())
        overlay->SetActive(true);
    // A skipped frame would show the cost of a frame that draws nothing.
    ShowWholeFrames(true);
}

void FPSDisplay::OnDisable()
{
    if (auto* overlay = _overlay.Get())
        overlay->SetActive(false);
    ShowWholeFrames(false);
}

void FPSDisplay::ShowWholeFrames(bool whole)
{
    if (auto* ui = Engine::UISystem::Current())
        ui->SetRedrawEveryFrame(whole);
}

void FPSDisplay::Start()
{
    if (auto* application = Engine::Application::Current())
        application->SetTargetFrameRate(60);
}

void FPSDisplay::Update()
{
    deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    RefreshLabel();
}

void FPSDisplay::OnDestroy()
{
    if (auto* overlay = _overlay.Get())
        GetScene().Destroy(*overlay);
}

void FPSDisplay::RefreshLabel()
{
    if (!_overlay)
        return;
    const Engine::Vector2 screen = Engine::Input::Current().ScreenSize();
    const int height = static_cast<int>(screen.y) * 2 / 100;
    // Only what changed is set, so that an unchanged label is not laid out again.
    auto& rect = static_cast<Engine::RectTransform&>(_label->GetTransform());
    const Engine::Vector2 size{screen.x, static_cast<float>(height)};
    if (rect.SizeDelta() != size)
        rect.SetSizeDelta(size);
    if (_label->FontSize() != height)
        _label->SetFontSize(height);
    std::string label = Label(deltaTime);
    if (label != _label->GetText())
        _label->SetText(std::move(label));
}

} // namespace VantorelLab
