// SafeNumbers.cpp
// Sums that saturate.
#include "game/ui/SafeNumbers.h"

#include <algorithm>

namespace VantorelLab
{

// Adds in 64 bits, where two int32 values cannot overflow, then clamps the sum, so 2147483647 + 1
// stays 2147483647.
int32_t SafeNumbers::SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::lowest(),
                                                    std::numeric_limits<int32_t>::max()));
}
} // namespace VantorelLab
