// AllocationCounter.h
// Counts heap allocations, so a benchmark can show that a frame allocates nothing.
#pragma once

#include <cstdint>

namespace Bench
{

/** Allocations made through operator new since the program started. */
uint64_t AllocationCount();

} // namespace Bench
