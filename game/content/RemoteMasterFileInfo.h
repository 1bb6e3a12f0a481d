// RemoteMasterFileInfo.h
// What the content server's master file said, and when it was read.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace VantorelLab
{

struct RemoteMasterFileInfo
{
    /** The highest common level number the server offers. */
    int32_t MaxLevel = 0;
    /** Local wall-clock time of the fetch. */
    Engine::DateTime LastFetchedAt;

    /**
     * Reads a downloaded master file: one decimal 32-bit integer, with white space around it and an
     * optional leading sign. \returns none for anything else.
     */
    static std::optional<int32_t> ParseMaxLevel(std::string_view text);
};

} // namespace VantorelLab
