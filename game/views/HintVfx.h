// HintVfx.h
// A hint's short effect: it grows and fades where it was shown, then hides itself for its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Engine
{
class CanvasGroup;
class Transform;
} // namespace Engine

namespace VantorelLab
{

/**
 * Plays each time its object is shown. Hiding itself at the end is what hands the object back
 * to the coordinator's pool, which reuses only hidden copies.
 */
class HintVfx final : public Engine::Component
{
public:
    /** The group that fades, on the effect's object. */
    Engine::CanvasGroup* Group = nullptr;
    /** The picture that grows, a child: the object's own scale belongs to whoever shows it. */
    Engine::Transform* Picture = nullptr;
    float Duration = 0.5f;
    float StartScale = 0.6f;
    float EndScale = 1.5f;

protected:
    void OnEnable() override;

private:
    Engine::Sequence _play;
};

} // namespace VantorelLab
