// Tweens.h
// Making tweens and sequences, completing or killing them by id, and advancing them every frame.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine
{

class Transform;

/**
 * The tween service: it owns every tween and sequence and advances them in the frame's tween
 * stage by the frame's game time. A tween starts counting in the frame after the one it was made
 * in, and dies with the object it animates (its target): once the target has been deleted it is
 * killed without a callback.
 */
class Tweens final : public IApplicationService
{
public:
    explicit Tweens(Application& application);

    /**
     * Tweens a float, `Vector2`, `Vector3` or `Color` via `getter`/`setter` from its value when the
     * tween starts to `end` over `duration` seconds of game time.
     * \returns the tween; it dies with `target`.
     */
    template <typename T>
    static Tween To(const Object& target, std::function<T()> getter, std::function<void(T)> setter,
                    std::type_identity_t<T> end, float duration)
    {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, Color>);
        auto core = std::make_shared<ValueTween<T>>(target.LifeToken(), std::move(getter), std::move(setter),
                                                    end, duration);
        Tween tween(core);
        Add(std::move(core));
        return tween;
    }
    /** Tweens the local scale of `transform` to `end`. */
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    /** Tweens the world position of `transform` to `end`. */
    static Tween Position(Transform& transform, Vector3 end, float duration);

    /** \returns an empty sequence, to fill now; it dies with `target` (usually its owner). */
    static Engine::Sequence Sequence(const Object& target);

    /** Completes every tween and sequence tagged `id` (completed ones stay as they are). */
    static void Complete(int32_t id, bool withCallbacks = true);
    /** Kills every tween and sequence tagged `id`, with no callback. */
    static void Kill(int32_t id);
    /** How many tweens and sequences exist at the top level (killed ones until the next step). */
    static size_t Count();

private:
    static void Add(std::shared_ptr<TweenCore> core);
    static Tweens* Current();
    void Step();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

} // namespace Engine
