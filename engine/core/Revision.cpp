// Revision.cpp
// The counter behind the revision numbers.
#include "engine/core/Revision.h"

#include <atomic>

namespace Engine
{

uint64_t NextRevision()
{
    static std::atomic<uint64_t> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace Engine
