// GameProcess.h
// The game's executable as a child process that the test can wait for or kill at any moment.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace EndToEnd
{

/**
 * A child process running `arguments` (the program first) in `folder`, its standard output and error
 * in "stdout.txt" and "stderr.txt" there. One that is still running when this object goes is killed.
 * On a cross build the program runs under the emulator that runs the tests (CMake's
 * CMAKE_CROSSCOMPILING_EMULATOR), since the system cannot start it itself.
 */
class GameProcess final
{
public:
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /** A descriptor that polls readable once the process has ended. */
    int EndDescriptor() const { return _pidFd; }
    /** Sends SIGKILL: the process ends at once, without running another instruction of its own. */
    void Kill() const;
    /** Waits for the end. \returns the status that waitpid reports. */
    int Wait();

private:
    pid_t _pid = -1;
    int _pidFd = -1;
    std::optional<int> _status;
};

/** "exit status N" or "signal N". */
std::string DescribeStatus(int status);

} // namespace EndToEnd
