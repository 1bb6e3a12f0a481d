// SequenceCore.h
// A sequence: tweens and callbacks placed at times on one timeline.
#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

/**
 * The state of a sequence: its tweens and callbacks in time order (insertion order among equal
 * times), each run when the sequence's time reaches it. It owns the tweens put in it.
 */
class SequenceCore final : public TweenCore
{
public:
    using TweenCore::TweenCore;

    double Duration() const override { return _duration; }

    /**
     * Puts `tween` (taken from the top level) at `time`.
     * \returns false, with an error line, once the sequence has started.
     */
    bool Insert(float time, std::shared_ptr<TweenCore> tween);
    /** \sa Insert */
    bool InsertCallback(float time, std::function<void()> callback);

protected:
    void Seek(double local, bool withCallbacks) override;
    void Rewind() override;

private:
    struct Entry
    {
        double Time = 0;
        std::shared_ptr<TweenCore> Tween;
        std::function<void()> Callback;
        bool Called = false;
    };

    bool CanInsert() const;
    void Add(Entry entry, double end);

    std::vector<Entry> _entries;
    double _duration = 0;
};

} // namespace Engine
