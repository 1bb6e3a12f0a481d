// CanvasScaler.h
// Scales a canvas with the screen size against a reference resolution.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine
{

/**
 * Sits on a canvas's object and sets its scale from the screen's size: the canvas is laid out at
 * the reference resolution and scaled to the screen, matching its width (0), its height (1) or a
 * logarithmic blend of the two; or, expanding, the canvas always holds the whole reference
 * rectangle inside the screen's safe area and grows in width or in height to fill the screen. Changes apply
 * to the canvas at once.
 */
class CanvasScaler final : public Component
{
public:
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    /** 0 matches the width, 1 the height; values between blend the two. */
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    /** Whether the canvas expands around the reference rectangle; the match is then unused. */
    bool Expands() const { return _expands; }
    void SetExpands(bool expands);

    /** The canvas scale for a screen of `screenSize` pixels; 1 for a degenerate reference. */
    float ScaleFactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /** Refits the canvas at once, so that sizes read before the next layout pass are current. */
    void RefitCanvas() const;

    Vector2 _referenceResolution{800, 600};
    float _matchWidthOrHeight = 0;
    bool _expands = false;
};

} // namespace Engine
