// SafeNumbers.h
// Whole numbers from outside input: the strict JSON integer reader and sums that saturate.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace VantorelLab
{

/**
 * Level files, saved records, statistics and settings are outside input: a number there may be of
 * any JSON kind and size, and a plain conversion would wrap, truncate or be undefined. Everything
 * that reads or adds such a number goes through here.
 */
class SafeNumbers final
{
public:
    SafeNumbers() = delete;

    /**
     * The JSON integer `value` when it lies from `min` to `max`.
     * Throws std::out_of_range for a fraction, a number beyond that range or another JSON kind
     * (true is not 1), so that the reader's own failure handling and log line apply.
     */
    template <typename T, typename Json>
    static T ReadInteger(const Json& value, T min = std::numeric_limits<T>::lowest(),
                         T max = std::numeric_limits<T>::max())
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        if (value.is_number_unsigned())
        {
            const auto number = value.template get<uint64_t>();
            if (std::in_range<T>(number) && static_cast<T>(number) >= min && static_cast<T>(number) <= max)
                return static_cast<T>(number);
        }
        else if (value.is_number_integer())
        {
            const auto number = value.template get<int64_t>();
            if (std::in_range<T>(number) && static_cast<T>(number) >= min && static_cast<T>(number) <= max)
                return static_cast<T>(number);
        }
        throw std::out_of_range(fmt::format("{0} is not an integer from {1} to {2}", value.dump(), min, max));
    }

    /** `a` + `b`, held at the limits of int32 instead of overflowing. */
    static int32_t SaturatingAdd(int32_t a, int32_t b);
};

} // namespace VantorelLab
