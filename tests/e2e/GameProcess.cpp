// GameProcess.cpp
// Starting, killing and reaping the game's process.
#include "tests/e2e/GameProcess.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <sstream>
#include <stdexcept>

namespace EndToEnd
{

namespace
{

// `arguments` behind the emulator of a cross build (none on the host's).
std::vector<std::string> WithEmulator(const std::vector<std::string>& arguments)
{
    // Splitting at white space turns a setting such as "emu -L root" into three leading arguments.
    std::istringstream words(WORDFRAME_EMULATOR);
    std::vector<std::string> command{std::istream_iterator<std::string>(words),
                                     std::istream_iterator<std::string>()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

} // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    // Everything the child needs is made before the fork: after it, only system calls are safe.
    const std::vector<std::string> command = WithEmulator(arguments);
    std::vector<char*> argv;
    // The pointers reach into the strings of `command`, which must stay unchanged until execv has
    // read them.
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string output = (folder / "stdout.txt").string();
    const std::string errors = (folder / "stderr.txt").string();
    _pid = fork();
    if (_pid < 0)
        throw std::runtime_error("the game cannot be started: fork failed");
    if (_pid == 0)
    {
        // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would
        // run and flush a second time.
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        dup2(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        // Returns only on failure, so the parent then sees exit status 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Only Wait reaps the child, so the pid still names it here even if it has already ended.
    _pidFd = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
    if (_pidFd < 0)
    {
        // No destructor runs for a constructor that throws, so the child is ended and reaped here.
        Kill();
        Wait();
        throw std::runtime_error("the game's process cannot be watched: pidfd_open failed");
    }
}

GameProcess::~GameProcess()
{
    // An empty status means that the child has not been reaped yet.
    if (!_status)
    {
        Kill();
        Wait();
    }
    if (_pidFd >= 0)
        close(_pidFd);
}

void GameProcess::Kill() const
{
    kill(_pid, SIGKILL);
}

int GameProcess::Wait()
{
    // A child can be reaped only once; later calls return the kept status.
    if (!_status)
    {
        int status = 0;
        waitpid(_pid, &status, 0);
        _status = status;
    }
    return *_status;
}

std::string DescribeStatus(int status)
{
    // The raw status is encoded: a child ended by SIGKILL gives "signal 9".
    if (WIFEXITED(status))
        return fmt::format("exit status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return fmt::format("signal {}", WTERMSIG(status));
    return "an unknown status";
}

} // namespace EndToEnd
