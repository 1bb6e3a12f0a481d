// Animator.cpp
// Playing the tweens of named triggers.
#include "engine/tween/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

namespace Engine
{

// Maps names to functions that build tweens, searched in the order they were added. Setting a
// trigger builds a fresh tween from the transform's current state and keeps its handle for the
// next trigger to complete.
void Animator::AddTrigger(std::string name, Motion motion)
{
    for (auto& [existing, existingMotion] : _triggers)
        if (existing == name)
        {
            existingMotion = std::move(motion);
            return;
        }
    _triggers.emplace_back(std::move(name), std::move(motion));
}

void Animator::SetTrigger(std::string_view name)
{
    for (const auto& [trigger, motion] : _triggers)
        if (trigger == name)
        {
            // Completing comes before building: a motion such as `ShrinkAndReturn` reads the
            // current scale, and a half-shrunk one would become its new base.
            _playing.Complete();
            _playing = motion(GetTransform());
            return;
        }
    Log::Warning(fmt::format("[Animator] No trigger named \"{0}\" on {1}.", name, GetGameObject().Name()));
}

Animator::Motion Animator::ShrinkAndReturn(float scale, float duration)
{
    return [scale, duration](Transform& transform) {
        return Tweens::Scale(transform, transform.LocalScale() * scale, duration).SetLoops(2, LoopType::Yoyo);
    };
}

} // namespace Engine
