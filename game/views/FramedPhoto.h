// FramedPhoto.h
// Keeps a photo's frame, and the mat around it, at the shape of the photo shown in it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <optional>

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

/**
 * Sits on the photo's bounds, the rectangle the photo may take. Whenever the photo or the bounds
 * change, the frame takes the largest size of the photo's aspect within the bounds, the mat the
 * frame's size and its border, and so does the photo's own rectangle when it has one of its own
 * (the zoom carries it out of the frame). No photo leaves the frame as it is.
 */
class FramedPhoto final : public Engine::Component
{
public:
    struct References
    {
        const Engine::Image* Photo = nullptr;
        Engine::RectTransform* Bounds = nullptr;
        Engine::RectTransform* Frame = nullptr;
        Engine::RectTransform* Mat = nullptr;
        /** The photo's rectangle when it is not stretched over the frame; may be none. */
        Engine::RectTransform* PhotoRect = nullptr;
    };

    FramedPhoto(const References& references, float matBorder)
        : _references(references), _matBorder(matBorder)
    {
    }

    /** The largest size of `photo`'s aspect within `bounds`; the bounds for a photo of no size. */
    static Engine::Vector2 Fitted(Engine::Vector2 bounds, Engine::Vector2 photo);

    const References& Parts() const { return _references; }
    /** Refits at once, before the next frame does it. */
    void Refit();

protected:
    void Update() override { Refit(); }

private:
    References _references;
    float _matBorder;
    // What the last fit was for: the bounds and the photo's size.
    std::optional<std::pair<Engine::Vector2, Engine::Vector2>> _fittedFor;
};

} // namespace VantorelLab
