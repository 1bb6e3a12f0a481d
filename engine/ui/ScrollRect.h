// ScrollRect.h
// A scroll view: a content rectangle moved by drags inside a clipping viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace Engine
{

class GameObject;
class RectTransform;

/** How the content may move past the viewport's edges. */
enum class MovementType : int32_t
{
    /** Anywhere. */
    Unrestricted = 0,
    /** Past the edges with growing resistance, and back once released. */
    Elastic = 1,
    /** Never past the edges. */
    Clamped = 2
};

/**
 * A scroll view. Primary-button drags move the content's anchored position along the enabled
 * axes; released, the content glides on (inertia) and, when elastic, springs back until it covers
 * the viewport (or, if smaller, lies inside it). The viewport (its own rectangle unless set) clips
 * the content: it gets a `RectMask2D` when it has none. The content's parent space is assumed to
 * have the viewport's scale (the content is usually a child of the viewport).
 * Derived views may override `SetContentAnchoredPosition` (every move goes through it) and
 * `OnEndDrag`, calling these to keep the standard behaviour.
 */
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    /** The viewport: the set one, or the view's own rectangle. */
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType Movement() const { return _movementType; }
    void SetMovement(MovementType type) { _movementType = type; }
    /** Seconds the elastic return takes, roughly. */
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    /** The fraction of its speed the content keeps after one second of gliding. */
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    /** Ends a drag: the content is released to glide and spring back. */
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    /** Moves the content; an axis that does not scroll keeps its value. */
    virtual void SetContentAnchoredPosition(Vector2 position);
    /** What the view keeps within its edges, in screen pixels: the content's rectangle; a view whose content
     * draws less than its rectangle (a picture with its aspect kept) gives what is drawn. */
    virtual Rect ContentWorldRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;

    /** The content's edges in the viewport's local space, grown to the viewport's size where smaller. */
    Rect ContentBounds() const;
    /** How far the content, moved by `delta`, must move back to sit within the viewport. */
    Vector2 CalculateOffset(Vector2 delta) const;
    /** Inertia and the elastic return; runs every frame after the updates (see `UISystem`). */
    void LateUpdate();
    void EnsureClipping() const;

    WeakRef<GameObject> _content;
    WeakRef<GameObject> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    Vector2 _velocity;
};

} // namespace Engine
