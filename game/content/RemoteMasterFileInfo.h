// RemoteMasterFileInfo.h
// What the content server's master file said, and when it was read.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace VantorelLab
{

struct RemoteMasterFileInfo
{
    /** The highest common level number the server offers. */
    int32_t MaxLevel = 0;
    /** Local wall-clock time of the fetch. */
    Engine::DateTime LastFetchedAt;
};

} // namespace VantorelLab
