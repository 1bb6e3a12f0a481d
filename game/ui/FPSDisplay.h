// FPSDisplay.h
// A diagnostic overlay of the smoothed frame time, drawn above everything.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

namespace VantorelLab
{

/**
 * Shows "16.6 ms (60 fps)" in white at the screen's upper-left corner, above every canvas, and
 * fixes the application's frame-rate target at 60 when it starts. While it shows, every frame is drawn
 * in full (`Engine::UISystem::SetRedrawEveryFrame`), so that it shows what a frame costs.
 */
class FPSDisplay final : public Engine::Component
{
public:
    /** The smoothed frame time in seconds; each frame moves it a tenth of the way to the frame's real
     * duration. */
    float deltaTime = 0;

    /** The label's text for a smoothed frame time of `seconds`. */
    static std::string Label(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /** Places the label over the top 2 % of the screen, in a font of that height, and shows `deltaTime`. */
    void RefreshLabel();
    static void ShowWholeFrames(bool whole);

    Engine::WeakRef<Engine::GameObject> _overlay;
    Engine::Text* _label = nullptr; // lives under the overlay
};

} // namespace VantorelLab
