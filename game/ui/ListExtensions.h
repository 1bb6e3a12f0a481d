// ListExtensions.h
// List operations of the game: the shuffle over the shared random generator, and find.
#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace VantorelLab
{

/** Operations on lists of any element type (keyboard letters, letter records, position pairs). */
class ListExtensions final
{
public:
    ListExtensions() = delete;

    /**
     * Shuffles `list` in place with the forward Fisher–Yates walk: each position i swaps with a
     * position drawn from i to the end by the shared generator, so a seeded run repeats exactly.
     */
    template <typename List> static void Shuffle(List& list)
    {
        const auto count = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t j = Engine::Random::Range(i, count);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    /**
     * Points `result` at the first element of `list` for which `predicate` holds, or at none.
     * \returns whether one was found; false for no list.
     */
    template <typename List, typename Predicate, typename Result>
    static bool Find(List* list, const Predicate& predicate, Result*& result)
    {
        result = nullptr;
        if (!list)
            return false;
        for (auto& element : *list)
        {
            if (predicate(element))
            {
                result = &element;
                break;
            }
        }
        return result != nullptr;
    }
};

} // namespace VantorelLab
