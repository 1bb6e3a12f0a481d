// Log.h
// The platform log: one spdlog logger that the engine and the game write to.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace spdlog
{
class logger;
}

namespace Engine
{

/** The levels of the platform log; `Exception` is a failure that a call raised. */
enum class LogLevel : int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2,
    Exception = 3
};

/**
 * The platform log. Every line the game sends "to the platform log" goes through here, so a
 * `LogCapture` sees all of them.
 */
class Log final
{
public:
    /** Writes `message` unchanged at `level`. */
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    /** Writes a raised failure at exception level; the line is its `what()`. */
    static void Exception(const std::exception& failure);

    /** The underlying spdlog logger, for adding sinks. */
    static spdlog::logger& Logger();
};

} // namespace Engine
