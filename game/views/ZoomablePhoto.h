// ZoomablePhoto.h
// The level's photo: in its frame on the game screen, or lifted into a full-screen overlay to zoom and pan.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class PinchableScrollRect;

/**
 * Moves the photo between its frame and the zoom overlay with a short move-and-scale animation.
 * Zoomed, the photo belongs to the overlay's scroll view, which pans it and zooms it by pinch;
 * released after a vertical drag of `_verticalDragThreshold` or more, it goes back to its frame.
 * The scroll view stays locked from the start of a zoom-out until the end of the next zoom-in.
 * On the desktop the mouse wheel turned up over the photo in its frame clicks the zoom button, where
 * a tap would reach it.
 */
class ZoomablePhoto final : public Engine::Component
{
public:
    /** The scene's objects, all required; none is owned. */
    struct References
    {
        /** The level photo. */
        Engine::Image* Photo = nullptr;
        /** The photo's place on the game screen. */
        Engine::Transform* PhotoContainer = nullptr;
        /** The overlay's scroll view. */
        PinchableScrollRect* PhotoScrollRect = nullptr;
        /** The zoom button's icon, hidden while zoomed. */
        Engine::GameObject* ZoomIcon = nullptr;
        /** The full-screen overlay that holds the scroll view. */
        Engine::GameObject* ZoomOverlayContainer = nullptr;
        /** The button over the photo in its frame that zooms in. */
        Engine::Button* ZoomButton = nullptr;
    };

    /** The scene's tuning; the defaults are the game's. */
    struct Tuning
    {
        /** The photo's scale right after zooming in. */
        float InitialZoom = 1.2f;
        float MinZoom = 1;
        float MaxZoom = 2;
        float ZoomLerpSpeed = 10;
        /** Seconds of the zoom-in and zoom-out animations. */
        float ZoomAnimationDuration = 0.4f;
        /** Canvas units the photo must be dragged up or down, and released, to close the zoom. */
        float VerticalDragThreshold = 100;
    };

    /** With the game's tuning. */
    explicit ZoomablePhoto(const References& references);
    ZoomablePhoto(const References& references, const Tuning& tuning);

    /** The level photo; the game screen sets its sprite. */
    Engine::Image* Photo = nullptr;

    /** The photo is in the overlay: from the start of a zoom-in to the start of the zoom-out. */
    bool IsZoomed() const { return _isZoomed; }
    /** Zooms in, or out when zoomed; ignored while either animation runs. */
    void ToggleZoom();
    /** The scroll view's end of a drag: closes the zoom when the photo was dragged far enough up or down. */
    void OnReleasedDrag();

protected:
    void Awake() override;
    void Update() override;

private:
    void ZoomIn();
    void ZoomOut();
    Engine::RectTransform& PhotoRect() const;

    float _initialZoom;
    float _minZoom;
    float _maxZoom;
    float _zoomLerpSpeed;
    float _zoomAnimationDuration;
    float _verticalDragThreshold;
    Engine::Transform* _photoContainer;        // wired by the scene; never owns
    PinchableScrollRect* _photoScrollRect;     // wired by the scene; never owns
    Engine::GameObject* _zoomIcon;             // wired by the scene; never owns
    Engine::GameObject* _zoomOverlayContainer; // wired by the scene; never owns
    Engine::Button* _zoomButton;               // wired by the scene; never owns
    bool _isZoomed = false;
    bool _isAnimatingPhoto = false;
    Engine::Vector3 _photoPosition;
};

} // namespace VantorelLab
