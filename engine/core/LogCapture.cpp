// LogCapture.cpp
// A spdlog sink that keeps each line with its level.
#include "engine/core/LogCapture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace Engine
{

// The base class holds its mutex while it calls sink_it_, so that method must not lock again;
// Snapshot and Clear are called from outside the logger and take the same mutex themselves.
class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<LogEntry> Snapshot()
    {
        std::lock_guard lock(mutex_);
        // The copy is made while the lock is held, so callers can walk it while new lines arrive.
        return _entries;
    }

    void Clear()
    {
        std::lock_guard lock(mutex_);
        _entries.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        // The payload is the bare message without the console's time and level prefix. It is
        // copied because the view is only valid during this call.
        _entries.push_back(
            {FromSpdlog(message.level), std::string(message.payload.begin(), message.payload.end())});
    }

    void flush_() override {}

private:
    // Trace and debug have no LogLevel of their own and are recorded as Info.
    static LogLevel FromSpdlog(spdlog::level::level_enum level)
    {
        switch (level)
        {
        case spdlog::level::warn:
            return LogLevel::Warning;
        case spdlog::level::err:
            return LogLevel::Error;
        case spdlog::level::critical:
            return LogLevel::Exception;
        default:
            return LogLevel::Info;
        }
    }

    std::vector<LogEntry> _entries;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>())
{
    auto& sinks = Log::Logger().sinks();
    // Each capture adds its own sink, so several can record side by side and the console output
    // goes on.
    sinks.push_back(_sink);
}

LogCapture::~LogCapture()
{
    auto& sinks = Log::Logger().sinks();
    // Compares by pointer, so only this capture's sink is removed.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
}

std::vector<LogEntry> LogCapture::Entries() const
{
    return _sink->Snapshot();
}

int LogCapture::Count(LogLevel level, const std::string& message) const
{
    const auto entries = Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.Level == level && entry.Message == message;
    }));
}

int LogCapture::CountAt(LogLevel level) const
{
    const auto entries = Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& entry) { return entry.Level == level; }));
}

void LogCapture::Clear()
{
    _sink->Clear();
}

} // namespace Engine
