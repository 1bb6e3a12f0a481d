// Revision.h
// Process-wide revision numbers that tell one state of drawn content from every other.
#pragma once

#include <cstdint>

namespace Engine
{

/**
 * A number never handed out before in this process (the first is 1). Content that a frame draws
 * (a texture's pixels, a text's runs) takes a new one whenever it changes, so that a frame that
 * records the number can tell the content apart from any earlier state of it, or of an object that
 * has since taken its address. Thread-safe.
 */
uint64_t NextRevision();

} // namespace Engine
