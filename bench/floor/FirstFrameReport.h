// FirstFrameReport.h
// The start-up floors' report of their first presented frame, in the form of the game's
// --first-frame-file: the wall-clock time in microseconds since the epoch, then the peak resident
// memory until then in kB (VmHWM).
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Floor
{

inline void ReportFirstFrame(const std::string& path)
{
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
