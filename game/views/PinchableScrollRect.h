// PinchableScrollRect.h
// The zoomed photo's scroll view: one finger pans, two fingers (or the mouse wheel) zoom.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <optional>

namespace Engine
{
class Input;
}

namespace VantorelLab
{

/**
 * The engine's scroll view with pinch zoom. Every frame, two touches set `CurrentZoom` from how
 * far the fingers have spread since they went down, within `MinZoom` … `MaxZoom`, and the
 * content's scale follows `CurrentZoom` smoothly. From the start of a pinch until every finger is
 * lifted the content does not pan, so a pinch never moves the photo sideways. On the desktop the
 * mouse wheel over the view zooms in the same way, by `WheelZoomStep` a notch, about the pointer.
 */
class PinchableScrollRect final : public Engine::ScrollRect
{
public:
    /** One notch of the mouse wheel zooms as spreading two fingers a tenth further apart would. */
    static constexpr float WheelZoomStep = 1.1f;

    /** Lower bound of `CurrentZoom` during a pinch. */
    float MinZoom = 1;
    /** Upper bound of `CurrentZoom` during a pinch. */
    float MaxZoom = 2;
    /** Rate of the content scale's approach to `CurrentZoom`, per second. */
    float ZoomLerpSpeed = 10;
    /** The content's target scale. */
    float CurrentZoom = 0;
    /** Pinches, the wheel and the scale's following are off. */
    bool Locked = false;
    /** Called after each end of a drag. */
    std::function<void()> OnReleasedDrag;

    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    /** Multi-touch is what a pinch needs. */
    void Awake() override;
    void Update() override;
    /** Drops the move while a pinch runs and until all its fingers are lifted. */
    void SetContentAnchoredPosition(Engine::Vector2 position) override;
    /** The photo's drawn picture, which keeps its aspect inside its frame-sized rectangle. */
    Engine::Rect ContentWorldRect() const override;

private:
    void OnPinchStart();
    void OnPinch();
    /** The distance of two screen points in the content's own space; 0 without a content. */
    float Distance(Engine::Vector2 pos1, Engine::Vector2 pos2) const;
    /** The touches' distance in the content's parent space, where its scale applies. */
    float PinchDistance(const Engine::Input& input) const;
    void ZoomByWheel(const Engine::Input& input);
    /** The mouse is over this view or its content, and nothing above takes the pointer. */
    bool IsUnderMouse(const Engine::Input& input) const;
    void FollowZoom();

    bool _isPinching = false;
    bool _blockPan = false;
    float _initialPinchDistance = 0;
    float _initialZoom = 0;
    float _pinchThreshold = 0.001f;
    // Where the last wheel turn was, in screen pixels: the scale's following keeps the photo's point
    // there in place. None after a pinch.
    std::optional<Engine::Vector2> _wheelFocus;
};

} // namespace VantorelLab
