// Animator.h
// Named triggers that play a tween on their object: the little animation state the buttons need.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

class Transform;

/**
 * An animation state machine reduced to triggers: each named trigger builds a tween of its object's
 * transform and plays it. A trigger set while the last one still plays first completes that one,
 * so motions that return to where they began always do.
 */
class Animator final : public Component
{
public:
    /** Builds the tween that a trigger plays on `transform` (the animator's own). */
    using Motion = std::function<Tween(Transform& transform)>;

    /** Makes `name` a trigger that plays `motion`; a later trigger of the same name replaces it. */
    void AddTrigger(std::string name, Motion motion);
    /** Plays the trigger's motion; an unknown name is logged as a warning and ignored. */
    void SetTrigger(std::string_view name);

    /**
     * A press: the scale shrinks to `scale` times its value and comes back, `duration` seconds each
     * way.
     */
    static Motion ShrinkAndReturn(float scale = 0.9f, float duration = 0.075f);

private:
    std::vector<std::pair<std::string, Motion>> _triggers;
    Tween _playing;
};

} // namespace Engine
