// Sequence.cpp
// Filling a sequence through its handle.
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <utility>

namespace Engine
{

SequenceCore* Sequence::Core() const
{
    // Only `Tweens` makes these handles, always over a sequence.
    return static_cast<SequenceCore*>(_core.lock().get());
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    SequenceCore* core = Core();
    std::shared_ptr<TweenCore> inserted = tween.Alive();
    if (!core || !inserted)
        return *this;
    if (inserted->Parent)
    {
        Log::Error("[Tween] A tween belongs to one sequence at most.");
        return *this;
    }
    core->Insert(time, std::move(inserted));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (SequenceCore* core = Core())
        core->InsertCallback(time, std::move(callback));
    return *this;
}

} // namespace Engine
