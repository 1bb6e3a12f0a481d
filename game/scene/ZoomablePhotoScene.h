// ZoomablePhotoScene.h
// Builds the zoomable photo's objects: the photo in its frame with the zoom button, and the zoom overlay.
#pragma once

namespace Engine
{
class Button;
class CanvasScaler;
class RectTransform;
class Scene;
class Transform;
} // namespace Engine

namespace VantorelLab
{

class ZoomablePhoto;
struct Theme;

/** What the builder of the screen that shows the photo binds and fills. */
struct ZoomablePhotoObjects
{
    /** Sits on the frame's object; its `Photo` takes the level's sprite. */
    ZoomablePhoto& Photo;
    /** Covers the photo in its frame, with the zoom icon in its upper right corner. */
    Engine::Button& ZoomButton;
    /** The overlay's button in its upper right corner; it closes the zoom. */
    Engine::Button& CloseButton;
};

/**
 * Builds the photo into `frame` (sized and placed already: the photo takes its size) and the zoom
 * overlay under `overlayParent`, which should cover the screen and draw above the frame.
 * `canvasScaler` is the canvas's, whose reference resolution moves the zoom icon on narrow
 * displays. Both buttons are left for the caller to bind to `ZoomablePhoto::ToggleZoom`, through
 * whatever else a tap on them does.
 */
ZoomablePhotoObjects BuildZoomablePhoto(Engine::Scene& scene, Engine::RectTransform& frame,
                                        Engine::Transform& overlayParent,
                                        const Engine::CanvasScaler& canvasScaler, const Theme& theme);

} // namespace VantorelLab
