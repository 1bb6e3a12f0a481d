// Tweens.cpp
// The tween service: the list of tweens, the frame step and the operations by id.
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace Engine
{

namespace
{

constexpr size_t ReservedTweens = 1024;

} // namespace

Tweens::Tweens(Application& application)
{
    _tweens.reserve(ReservedTweens);
    application.AddFrameStep(FrameStage::Tweens, [this] { Step(); });
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration)
{
    Transform* animated = &transform;
    return To<Vector3>(
        transform.GetGameObject(), [animated] { return animated->LocalScale(); },
        [animated](Vector3 value) { animated->SetLocalScale(value); }, end, duration);
}

Tween Tweens::Position(Transform& transform, Vector3 end, float duration)
{
    Transform* animated = &transform;
    return To<Vector3>(
        transform.GetGameObject(), [animated] { return animated->Position(); },
        [animated](Vector3 value) { animated->SetPosition(value); }, end, duration);
}

Engine::Sequence Tweens::Sequence(const Object& target)
{
    auto core = std::make_shared<SequenceCore>(target.LifeToken());
    Engine::Sequence sequence(core);
    Add(std::move(core));
    return sequence;
}

void Tweens::Complete(int32_t id, bool withCallbacks)
{
    Tweens* tweens = Current();
    if (!tweens)
        return;
    // Index loop over those that exist now: completion callbacks may make tweens with this id.
    const size_t count = tweens->_tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        TweenCore* core = tweens->_tweens[i].get();
        if (core->Id == id && !core->Parent)
            core->Goto(std::numeric_limits<double>::infinity(), withCallbacks);
    }
}

void Tweens::Kill(int32_t id)
{
    if (Tweens* tweens = Current())
        for (const auto& core : tweens->_tweens)
            if (core->Id == id && !core->Parent)
                core->Killed = true;
}

size_t Tweens::Count()
{
    Tweens* tweens = Current();
    return tweens ? tweens->_tweens.size() : 0;
}

void Tweens::Add(std::shared_ptr<TweenCore> core)
{
    Tweens* tweens = Current();
    if (!tweens)
    {
        // Nothing would advance it: it goes at once, and its handle names none.
        Log::Error("[Tween] No application runs tweens.");
        return;
    }
    core->HoldFrame = Time::frameCount();
    tweens->_tweens.push_back(std::move(core));
}

Tweens* Tweens::Current()
{
    Application* application = Application::Current();
    return application ? &application->GetService<Tweens>() : nullptr;
}

void Tweens::Step()
{
    const int64_t frame = Time::frameCount();
    const double delta = Time::deltaTime();
    // Those made during the step wait for the next frame; the list only grows meanwhile.
    const size_t count = _tweens.size();
    bool ended = false;
    for (size_t i = 0; i < count; ++i)
    {
        TweenCore* core = _tweens[i].get();
        if (!core->Killed && !core->Parent && !core->Completed && core->HoldFrame != frame)
            core->Goto(core->Elapsed + delta, true);
        ended = ended || core->Killed || core->Parent;
    }
    if (ended)
        std::erase_if(_tweens, [](const auto& core) { return core->Killed || core->Parent; });
}

} // namespace Engine
