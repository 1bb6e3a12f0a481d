// RemoteMasterFileInfo.cpp
// Reading the master file's one number.
#include "game/content/RemoteMasterFileInfo.h"

#include <algorithm>
#include <charconv>

namespace VantorelLab
{

namespace
{

// Narrows a view over the text to the number itself, then lets `std::from_chars` read it and
// report overflow.
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

} // namespace

std::optional<int32_t> RemoteMasterFileInfo::ParseMaxLevel(std::string_view text)
{
    std::string_view number = text;
    // On blank text the search gives `npos`, which `min` cuts to the size. Below, `npos + 1` wraps
    // to 0.
    number.remove_prefix(std::min(number.find_first_not_of(WhiteSpace), number.size()));
    number.remove_suffix(number.size() - (number.find_last_not_of(WhiteSpace) + 1));
    // `from_chars` takes no plus sign; the digit check rejects "+-5".
    if (number.starts_with('+'))
    {
        number.remove_prefix(1);
        if (number.empty() || number.front() < '0' || number.front() > '9')
            return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace VantorelLab
