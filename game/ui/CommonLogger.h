// CommonLogger.h
// The game's logging front: every message goes unchanged to the platform log.
#pragma once

#include <exception>
#include <string_view>

namespace VantorelLab
{

/** Writes the game's messages to the platform log, with no prefix and no filter. */
class CommonLogger final
{
public:
    CommonLogger() = delete;

    static void Log(std::string_view message);
    static void LogWarn(std::string_view message);
    static void LogError(std::string_view message);
    /** Writes a raised failure at exception level; the line is its `what()`. */
    static void LogException(const std::exception& exception);
};

} // namespace VantorelLab
