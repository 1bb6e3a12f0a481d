// Random.h
// The one shared, seedable random generator of the engine.
#pragma once

#include <cstdint>

namespace Engine
{

/** The shared random generator; seed it for repeatable runs. */
class Random final
{
public:
    /**
     * A uniformly random integer in [min, maxExclusive).
     * \returns `min` when the range is empty (maxExclusive <= min).
     */
    static int32_t Range(int32_t min, int32_t maxExclusive);
    /** A uniformly random float in [min, max]. */
    static float Range(float min, float max);
    /** Restarts the sequence from `seed`. */
    static void Seed(uint32_t seed);
};

} // namespace Engine
