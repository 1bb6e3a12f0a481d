// IRenderer.h
// What draws the UI: every root canvas by sort order, each in hierarchy order.
#pragma once

#include "engine/core/Vector2Int.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class UISystem;

/**
 * Draws a frame of the UI from the last layout pass: the canvases of `UISystem::Canvases()` in
 * order, each canvas's graphics in order, with their colours (tint and group alpha included),
 * sprites (simple or 9-sliced), text runs and clip rectangles.
 */
class IRenderer
{
public:
    virtual ~IRenderer() = default;

    /** Clears the frame and draws `ui` into it. */
    virtual void Render(const UISystem& ui) = 0;
    /** The frame's size in pixels. */
    virtual Vector2Int OutputSize() const = 0;
    /** The last frame's RGBA pixels, top row first; empty when they cannot be read. */
    virtual std::vector<uint8_t> ReadPixels() const = 0;
};

} // namespace Engine
