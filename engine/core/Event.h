// Event.h
// A multicast event: listeners subscribe and get a token to unsubscribe.
#pragma once

#include "engine/core/Dispatch.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine
{

/**
 * A multicast event. Listeners run in subscription order; one that fails is logged and the rest
 * still run. A listener may unsubscribe itself or others while the event is being invoked.
 */
template <typename... Args> class Event final
{
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    /** \returns a token for `Unsubscribe`. */
    Token Subscribe(Listener listener)
    {
        // While invoking, the running loop must not see the vector move under it.
        auto& target = _invoking == 0 ? _listeners : _added;
        target.push_back({++_lastToken, std::move(listener)});
        return _lastToken;
    }

    void Unsubscribe(Token token)
    {
        for (auto* list : {&_listeners, &_added})
            for (auto& entry : *list)
                if (entry.token == token)
                    entry.token = 0; // removed after the running invocation, if any
        if (_invoking == 0)
            Compact();
    }

    void Invoke(Args... args)
    {
        ++_invoking;
        // Listeners added during the call wait for the next invocation.
        for (const Entry& entry : _listeners)
        {
            if (entry.token != 0)
                Dispatch([&] { entry.listener(args...); });
        }
        if (--_invoking == 0)
            Compact();
    }

    bool Empty() const { return _listeners.empty() && _added.empty(); }

private:
    struct Entry
    {
        Token token;
        Listener listener;
    };

    void Compact()
    {
        for (auto& entry : _added)
            _listeners.push_back(std::move(entry));
        _added.clear();
        std::erase_if(_listeners, [](const Entry& entry) { return entry.token == 0; });
    }

    std::vector<Entry> _listeners;
    std::vector<Entry> _added;
    Token _lastToken = 0;
    int _invoking = 0;
};

} // namespace Engine
