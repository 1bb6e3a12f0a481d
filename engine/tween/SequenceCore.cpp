// SequenceCore.cpp
// Running a sequence's timeline, completing and rewinding it.
#include "engine/tween/SequenceCore.h"

#include "engine/core/Dispatch.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Engine
{

bool SequenceCore::Insert(float time, std::shared_ptr<TweenCore> tween)
{
    if (!CanInsert())
        return false;
    tween->Parent = this;
    const double end = time + tween->Delay + tween->Duration();
    Add(Entry{time, std::move(tween), {}, false}, end);
    return true;
}

bool SequenceCore::InsertCallback(float time, std::function<void()> callback)
{
    if (!CanInsert())
        return false;
    Add(Entry{time, nullptr, std::move(callback), false}, time);
    return true;
}

bool SequenceCore::CanInsert() const
{
    // Its entries must stay where they are while it runs them.
    if (Elapsed > 0 || Completed)
    {
        Log::Error("[Tween] A sequence that has started takes no more tweens or callbacks.");
        return false;
    }
    return true;
}

void SequenceCore::Add(Entry entry, double end)
{
    const auto after = std::upper_bound(_entries.begin(), _entries.end(), entry.Time,
                                        [](double time, const Entry& placed) { return time < placed.Time; });
    _entries.insert(after, std::move(entry));
    _duration = std::max(_duration, end);
}

void SequenceCore::Seek(double local, bool withCallbacks)
{
    // At its end every tween completes, whatever the rounding of the times in between.
    const bool atEnd = local >= _duration;
    for (Entry& entry : _entries)
    {
        if (entry.Time > local)
            break;
        if (entry.Tween)
        {
            entry.Tween->Goto(atEnd ? std::numeric_limits<double>::infinity() : local - entry.Time,
                              withCallbacks);
            continue;
        }
        if (entry.Called)
            continue;
        entry.Called = true;
        if (withCallbacks)
            Dispatch(entry.Callback);
    }
}

void SequenceCore::Rewind()
{
    // Latest first, so that tweens of one value leave it where the earliest began.
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry)
    {
        if (entry->Tween)
            entry->Tween->Reset();
        entry->Called = false;
    }
}

} // namespace Engine
