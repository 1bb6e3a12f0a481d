// IClock.h
// The wall clock's interface: the real one, or a fake for tests and headless runs.
#pragma once

#include "engine/core/DateTime.h"

namespace Engine
{

/** A source of the wall-clock date-time. */
class IClock
{
public:
    virtual ~IClock() = default;
    /** The local date-time of the device's time zone. */
    virtual DateTime LocalNow() const = 0;
    /** The same moment in UTC. */
    virtual DateTime UtcNow() const = 0;
};

} // namespace Engine
