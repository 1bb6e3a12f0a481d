// FirstFrameReport.h
// The start-up floors' options (--windowed, --first-frame-file FILE) and their report of their first
// presented frame, in the form of the game's --first-frame-file: the wall-clock time in microseconds since
// the epoch, then the peak resident memory until then in kB (VmHWM).
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace Floor
{

struct StartOptions
{
    bool Windowed = false;
    std::string ReportFile; // none: no report
};

inline StartOptions ParseStartOptions(int argc, char* argv[])
{
    StartOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--windowed")
            options.Windowed = true;
        else if (std::string_view(argv[i]) == "--first-frame-file" && i + 1 < argc)
            options.ReportFile = argv[++i];
    return options;
}

/** Writes the report to `path`, if there is one. */
inline void ReportFirstFrame(const std::string& path)
{
    if (path.empty())
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    long peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::strtol(line.c_str() + 6, nullptr, 10);
    std::ofstream(path) << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << ' ' << peak
                        << '\n';
}

} // namespace Floor
