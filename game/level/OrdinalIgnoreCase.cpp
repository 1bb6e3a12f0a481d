// OrdinalIgnoreCase.cpp
// Letter comparison over the engine's simple upper-casing.
#include "game/level/OrdinalIgnoreCase.h"

#include "engine/platform/Culture.h"

#include <algorithm>

namespace VantorelLab
{

// Compares single units directly first, upper-casing them only when they differ; the string
// version applies this to each pair.
bool OrdinalIgnoreCase::Equals(char16_t a, char16_t b)
{
    return a == b || Engine::Culture::ToUpper(a) == Engine::Culture::ToUpper(b);
}

bool OrdinalIgnoreCase::Equals(std::u16string_view a, std::u16string_view b)
{
    // Sizes are compared first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Equals(x, y); });
}

} // namespace VantorelLab
