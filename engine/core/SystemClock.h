// SystemClock.h
// The operating system's wall clock and time zone.
#pragma once

#include "engine/core/IClock.h"

namespace Engine
{

/** Reads the system clock; local time follows the operating system's time zone. */
class SystemClock final : public IClock
{
public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
};

} // namespace Engine
