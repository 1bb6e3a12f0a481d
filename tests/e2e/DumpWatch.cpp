// DumpWatch.cpp
// The folder's events read from inotify.
#include "tests/e2e/DumpWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace EndToEnd
{

// Each event is stamped with the time of the Read that drains it and filed by file name under
// creation or closing, where Find looks it up.
DumpWatch::DumpWatch(const std::filesystem::path& folder) : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (_fd < 0 || inotify_add_watch(_fd, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE) < 0)
    {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        if (_fd >= 0)
            close(_fd);
        throw std::runtime_error("the folder " + folder.string() + " cannot be watched");
    }
}

DumpWatch::~DumpWatch()
{
    close(_fd);
}

void DumpWatch::Read()
{
    alignas(inotify_event) char buffer[4096];
    const Clock::time_point now = Clock::now();
    ssize_t length;
    // With the queue empty, the non-blocking read returns -1, which ends the loop.
    while ((length = read(_fd, buffer, sizeof buffer)) > 0)
        for (const char* at = buffer; at < buffer + length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
                ((event->mask & IN_CREATE) != 0 ? _created : _closed).emplace(event->name, now);
            // The name follows the fixed header, and len counts its padding too.
            at += sizeof(inotify_event) + event->len;
        }
}

std::optional<DumpWatch::Clock::time_point> DumpWatch::Find(const Moments& moments, const std::string& name)
{
    const auto found = moments.find(name);
    if (found == moments.end())
        return std::nullopt;
    return found->second;
}

} // namespace EndToEnd
