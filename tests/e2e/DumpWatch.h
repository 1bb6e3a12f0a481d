// DumpWatch.h
// When each file of a folder was created and closed, as the test saw it happen.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace EndToEnd
{

/**
 * Watches a folder (inotify) for files created in it and closed after writing. The moments are those at
 * which `Read` took the events in: a caller that blocks on `Descriptor` until it polls readable sees them
 * as they happen. Each file's first creation and first closing are kept.
 */
class DumpWatch final
{
public:
    using Clock = std::chrono::steady_clock;

    explicit DumpWatch(const std::filesystem::path& folder);
    ~DumpWatch();
    DumpWatch(const DumpWatch&) = delete;
    DumpWatch& operator=(const DumpWatch&) = delete;

    /** Polls readable while events wait for `Read`. */
    int Descriptor() const { return _fd; }
    /** Takes in the events that have arrived; never blocks. */
    void Read();
    std::optional<Clock::time_point> Created(const std::string& name) const { return Find(_created, name); }
    std::optional<Clock::time_point> Closed(const std::string& name) const { return Find(_closed, name); }

private:
    using Moments = std::map<std::string, Clock::time_point>;

    static std::optional<Clock::time_point> Find(const Moments& moments, const std::string& name);

    int _fd;
    Moments _created;
    Moments _closed;
};

} // namespace EndToEnd
