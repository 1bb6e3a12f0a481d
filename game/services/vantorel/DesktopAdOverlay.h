// DesktopAdOverlay.h
// What the desktop advert network shows: a dimmed screen, a pretend video counting down, a skip control.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/services/vantorel/GDPRCanvas.h"

#include <cstdint>

namespace Engine
{
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
} // namespace Engine

namespace Vantorel
{

/**
 * The full-screen overlay of `DesktopAdNetwork`, on a root canvas of its own. Its dimmed background
 * takes every pointer, so the game underneath gets no click while an advert shows. It keeps no time
 * of its own: each frame it draws the network's progress, and the network shows and hides it. The
 * control at the top ends the advert early ("Skip", which earns no reward, or "Close").
 */
class DesktopAdOverlay final : public Engine::Component
{
public:
    static constexpr const char* ObjectName = "DesktopAdOverlay";
    /** Above the game's screens and popups; the consent popup, asked for at start, stays above it. */
    static constexpr int SortOrder = GDPRCanvas::SortOrder - 1;

    /** Builds the overlay, hidden, on a new root object. */
    static DesktopAdOverlay& Create(Engine::Scene& scene);

    void Show(bool rewarded);
    void Hide();

protected:
    void Update() override;

private:
    void Build();
    /** A rectangle under `parent` between the anchors `from` and `to`, placed by its centre. */
    Engine::RectTransform& Place(const char* name, Engine::Transform& parent, Engine::Vector2 from,
                                 Engine::Vector2 to, Engine::Vector2 position, Engine::Vector2 size);
    Engine::Text& AddLabel(Engine::RectTransform& rect, int fontSize);
    /** Draws the network's progress: the video's colour, the bar and the seconds left. */
    void Refresh();

    Engine::Image* _video = nullptr;
    Engine::RectTransform* _progressFill = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Text* _controlLabel = nullptr;
    /** The whole seconds the countdown shows, so that its text changes once a second only. */
    int32_t _shownSeconds = -1;
};

} // namespace Vantorel
