// Log.cpp
// The platform log on spdlog: a console sink, levels mapped one to one.
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine
{

namespace
{

// LogCapture maps these levels back, so a change here needs the same change in its sink.
spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Exception:
        return spdlog::level::critical;
    }
    // Reached only by a value outside the enum, which is then logged as an error.
    return spdlog::level::err;
}

} // namespace

spdlog::logger& Log::Logger()
{
    // Built on the first call, so code that logs during static initialization already finds a
    // working logger.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto created = std::make_shared<spdlog::logger>(
            "wordframe", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        created->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        created->set_level(spdlog::level::info);
        return created;
    }();
    return *logger;
}

void Log::Write(LogLevel level, std::string_view message)
{
    // The text goes in without format arguments, so braces in a message are printed and not read
    // as placeholders.
    Logger().log(ToSpdlog(level), message);
}

void Log::Exception(const std::exception& failure)
{
    Write(LogLevel::Exception, failure.what());
}

} // namespace Engine
