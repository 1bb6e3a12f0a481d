// Random.cpp
// A Mersenne Twister behind the engine's ranges.
#include "engine/core/Random.h"

#include <random>

namespace Engine
{

namespace
{

// Seeded from the system's random device on first use, so runs differ unless Seed is called.
std::mt19937& Generator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

} // namespace

int32_t Random::Range(int32_t min, int32_t maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2. The check
    // above keeps the subtraction from overflowing.
    return std::uniform_int_distribution<int32_t>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max)
{
    if (max <= min)
        return min;
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

void Random::Seed(uint32_t seed)
{
    Generator().seed(seed);
}

} // namespace Engine
