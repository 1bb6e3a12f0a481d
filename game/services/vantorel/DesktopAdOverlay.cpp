// DesktopAdOverlay.cpp
// Building the overlay's canvas and drawing the network's progress on it.
#include "game/services/vantorel/DesktopAdOverlay.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/vantorel/DesktopAdNetwork.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace Vantorel
{

namespace
{

using Engine::Color;
using Engine::Vector2;

// At alpha 0.8 a fifth of the game's own colour still shows through.
constexpr Color DimColor{0, 0, 0, 0.8f};
// The pretend video drifts from one colour to the other as it plays.
constexpr Color VideoStartColor{0.10f, 0.22f, 0.45f, 1};
constexpr Color VideoEndColor{0.42f, 0.12f, 0.40f, 1};
constexpr Color TrackColor{0.25f, 0.25f, 0.25f, 1};
constexpr Color FillColor{1.0f, 0.78f, 0.15f, 1};
constexpr Color ControlColor{0.15f, 0.15f, 0.15f, 1};

} // namespace

DesktopAdOverlay& DesktopAdOverlay::Create(Engine::Scene& scene)
{
    // Canvases live on root objects; the overlay's own keeps it above the game's canvases.
    auto& root = scene.CreateObject(ObjectName, std::make_unique<Engine::RectTransform>(), nullptr);
    // Hidden until Show activates it, so building the overlay puts nothing on screen.
    root.SetActive(false);
    root.AddComponent<Engine::Canvas>().SetSortOrder(SortOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    // The sizes in Build are in units of this portrait reference, so the 960 wide video leaves 60
    // free on either side at that resolution.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    auto& overlay = root.AddComponent<DesktopAdOverlay>();
    // Fills the pointers that Show and Refresh use without a null check, so it has to run before
    // either of them.
    overlay.Build();
    return overlay;
}

void DesktopAdOverlay::Build()
{
    Engine::Transform& root = GetGameObject().GetTransform();
    // The background is a raycast target that spans the screen: it swallows every pointer.
    Place("Dim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})
        .GetGameObject()
        .AddComponent<Engine::Image>()
        .SetColor(DimColor);

    auto& video = Place("Video", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 540});
    _video = &video.GetGameObject().AddComponent<Engine::Image>();
    // Where the anchors span the parent, the size is added to that span: the title is 960 - 60 =
    // 900 wide, and the track below 960 - 80 = 880.
    _title = &AddLabel(Place("Title", video, {0, 1}, {1, 1}, {0, -70}, {-60, 80}), 44);
    _countdown = &AddLabel(Place("Countdown", video, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {400, 200}), 120);
    auto& track = Place("Track", video, {0, 0}, {1, 0}, {0, 52}, {-80, 24});
    track.GetGameObject().AddComponent<Engine::Image>().SetColor(TrackColor);
    // Both anchors start at the track's left edge with no extra size, so the bar is empty. Refresh
    // moves the right anchor alone: progress 0.25 fills 220 of the 880 units.
    _progressFill = &Place("Fill", track, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    _progressFill->GetGameObject().AddComponent<Engine::Image>().SetColor(FillColor);

    // Centred 170 left of and 95 below the top right corner; half of 260 by 110 leaves a margin of
    // 40 on both sides.
    auto& control = Place("Skip", root, {1, 1}, {1, 1}, {-170, -95}, {260, 110});
    control.GetGameObject().AddComponent<Engine::Image>().SetColor(ControlColor);
    // The network is looked up at each click, not captured, because the one alive then may differ
    // from the one alive now, or be gone.
    control.GetGameObject().AddComponent<Engine::Button>().OnClick().Subscribe([] {
        if (DesktopAdNetwork* network = DesktopAdNetwork::Current())
            network->Skip();
    });
    _controlLabel = &AddLabel(Place("Label", control, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 48);
}

Engine::RectTransform& DesktopAdOverlay::Place(const char* name, Engine::Transform& parent, Vector2 from,
                                               Vector2 to, Vector2 position, Vector2 size)
{
    return Engine::CreateUIObject(GetScene(), name, &parent, {from, to, {0.5f, 0.5f}, position, size});
}

Engine::Text& DesktopAdOverlay::AddLabel(Engine::RectTransform& rect, int fontSize)
{
    auto& label = rect.GetGameObject().AddComponent<Engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColor(Color::White());
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetWrapping(false);
    // Keeps the label from taking the pointer in place of the control's image beneath it.
    label.SetRaycastTarget(false);
    return label;
}

void DesktopAdOverlay::Show(bool rewarded)
{
    // In the player's language, read at each showing, so that a change of language shows at once.
    Engine::Localization* localization = Engine::Localization::Current();
    // Without a localization the term itself is shown.
    const auto text = [localization](std::string_view term) {
        return localization ? localization->GetTranslation(term) : std::string(term);
    };
    _title->SetText(text(rewarded ? "advert/rewarded-title" : "advert/title"));
    _controlLabel->SetText(text(rewarded ? "advert/skip" : "advert/close"));
    // Forces Refresh to write the countdown even when this advert starts on the same second the
    // last one ended on.
    _shownSeconds = -1;
    // Draws before activation so that the last advert's colour, bar and countdown don't reappear.
    // The network must already count as showing, or Refresh returns without drawing.
    Refresh();
    GetGameObject().SetActive(true);
}

void DesktopAdOverlay::Hide()
{
    GetGameObject().SetActive(false);
}

void DesktopAdOverlay::Update()
{
    Refresh();
}

void DesktopAdOverlay::Refresh()
{
    const DesktopAdNetwork* network = DesktopAdNetwork::Current();
    if (!network || !network->Showing())
        return;
    const float progress = network->Progress();
    _video->SetColor(Color::LerpUnclamped(VideoStartColor, VideoEndColor, progress));
    _progressFill->SetAnchorMax({progress, 1});
    // Rounded up, so 2.1 seconds left reads 3, and 0 appears only once the time has run out.
    const auto seconds = static_cast<int32_t>(std::ceil(network->SecondsLeft()));
    if (seconds == _shownSeconds)
        return; // the text changes once a second, not every frame
    _shownSeconds = seconds;
    _countdown->SetText(fmt::format("{0}", seconds));
}

} // namespace Vantorel
