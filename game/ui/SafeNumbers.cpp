// SafeNumbers.cpp
// Stored values kept in range, and sums that saturate.
#include "game/ui/SafeNumbers.h"

#include "game/ui/CommonLogger.h"

#include <algorithm>

namespace VantorelLab
{

// Adds and limits int32 values without wrapping. The sum is formed in 64 bits, where two int32
// values cannot overflow, and then clamped: 2147483647 plus 1 gives 2147483647.
int32_t SafeNumbers::SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::lowest(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t SafeNumbers::StoredInRange(std::string_view what, int32_t value, int32_t min, int32_t max)
{
    // min must not exceed max, or std::clamp is undefined. With 0 to 10, a stored 12 becomes 10
    // and is logged.
    const int32_t kept = std::clamp(value, min, max);
    if (kept != value)
        CommonLogger::LogWarn(fmt::format("Stored {0} {1} is outside {2} to {3}; {4} is used instead", what,
                                          value, min, max, kept));
    return kept;
}

} // namespace VantorelLab
