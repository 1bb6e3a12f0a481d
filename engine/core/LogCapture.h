// LogCapture.h
// Records every line of the platform log while it lives, so tests can assert exact messages.
#pragma once

#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

/** One recorded line of the platform log. */
struct LogEntry
{
    LogLevel Level;
    std::string Message;
};

/**
 * Attaches a recording sink to the platform log for its lifetime.
 * \sa Log
 */
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /** \returns every line recorded so far, oldest first. */
    std::vector<LogEntry> Entries() const;
    /** \returns how many recorded lines have exactly this level and message. */
    int Count(LogLevel level, const std::string& message) const;
    /** \returns whether a line with this level and exactly this message was recorded. */
    bool Contains(LogLevel level, const std::string& message) const { return Count(level, message) > 0; }
    /** \returns how many recorded lines have this level. */
    int CountAt(LogLevel level) const;
    /** Forgets what was recorded. */
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

} // namespace Engine
