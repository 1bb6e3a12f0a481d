// NginxServingTests.cpp
// The published content tree served unchanged by nginx, as a production server would, and the
// game's controllers downloading the levels and the daily challenges from it.
#include "engine/platform/Files.h"
#include "game/level/Level.h"
#include "tests/game/content/ContentRun.h"
#include "tools/publish/Publisher.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

// Publishes the content sources into a temporary tree, starts a real nginx on that tree at a
// loopback port, and lets a game run download from it until the levels and daily challenges have
// arrived. The server object writes its configuration, spawns the process and polls the port in
// its constructor, so the test asks whether it is running before using its address. The downloaded
// files are then compared with the tree nginx served. A machine where nginx is absent or does not
// start skips the test instead of failing it.
extern char** environ;

namespace
{

using namespace ContentTests;

// Tries the fixed paths in order and returns the first one this user may execute; PATH is not
// consulted. An empty result makes the test skip.
std::optional<std::string> FindNginx()
{
    for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (access(path, X_OK) == 0)
            return path;
    return std::nullopt;
}

// A port nobody listens on now; nginx binds it a moment later.
int FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the kernel pick an unused one; getsockname then reads
    // back which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// Only opens and closes a connection, sending no request. Each call takes a new socket, because
// one whose connect failed can't be portably reused.
bool Accepts(int port)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(client);
    return connected;
}

// nginx in the foreground, as one process and as whoever runs the test (root or not), with its
// configuration, logs and temporary files in a folder of its own.
class Nginx final
{
public:
    Nginx(const std::string& program, const std::filesystem::path& root) : _port(FreePort())
    {
        const std::filesystem::path prefix = _folder.Path();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before nginx is spawned to read it. With the daemon and master process off,
        // the spawned pid is the server itself, which the waitpid and kill calls on _pid rely on.
        std::ofstream(prefix / "nginx.conf")
            << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            << "pid " << (prefix / "nginx.pid").string() << ";\n"
            << "events { worker_connections 64; }\n"
            << "http {\n  access_log off;\n"
            << "  client_body_temp_path " << (prefix / "body").string() << ";\n"
            << "  proxy_temp_path " << (prefix / "proxy").string() << ";\n"
            << "  fastcgi_temp_path " << (prefix / "fastcgi").string() << ";\n"
            << "  uwsgi_temp_path " << (prefix / "uwsgi").string() << ";\n"
            << "  scgi_temp_path " << (prefix / "scgi").string() << ";\n"
            << "  server { listen 127.0.0.1:" << _port << "; root " << root.string() << "; }\n}\n";
        const std::string prefixArgument = prefix.string() + "/";
        const std::string config = (prefix / "nginx.conf").string();
        const std::string errorLog = (prefix / "error.log").string();
        // The log is given on the command line so that errors met before or while reading the
        // configuration land there too, where ErrorLog() finds them.
        const char* argv[] = {program.c_str(), "-p", prefixArgument.c_str(), "-c",
                              config.c_str(),  "-e", errorLog.c_str(),       nullptr};
        if (posix_spawn(&_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            _pid = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls about every 10 ms, and ends when the port accepts, the process has exited or ten
        // seconds have passed.
        while (_pid > 0 && !Accepts(_port) && std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            // WNOHANG returns 0 while nginx still runs. Getting the pid back means it was reaped,
            // so _pid must be cleared or the destructor could signal an unrelated process that was
            // given the same number.
            if (waitpid(_pid, &status, WNOHANG) == _pid)
                _pid = -1; // it stopped: the log says why
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _running = _pid > 0 && Accepts(_port);
    }
    // The guard matters because kill with -1 would signal every process the user may signal.
    // Waiting after SIGTERM reaps the child and ensures it has gone before _folder is destroyed.
    ~Nginx()
    {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool Running() const { return _running; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string ErrorLog() const
    {
        return Engine::Files::ReadAllText(_folder / "error.log").value_or("(no error log)");
    }

private:
    EngineTests::TempFolder _folder;
    int _port;
    pid_t _pid = -1;
    bool _running = false;
};

TEST(NginxServingTest, TheGameDownloadsTheLevelsAndTheDailyChallengesOfThePublishedTree)
{
    const auto program = FindNginx();
    if (!program)
        GTEST_SKIP() << "nginx is not installed (Debian's package nginx; ./run setup installs it)";
    const EngineTests::TempFolder content;
    const std::filesystem::path tree = content / "tree";
    const auto published = Tools::Publisher::Publish(WORDFRAME_SOURCE_DIR "/content-src", content / "tree",
                                                     WORDFRAME_SOURCE_DIR "/assets/Levels");
    ASSERT_TRUE(published.Problems.empty());
    // Strictly greater, so at least two levels are downloaded and compared below.
    ASSERT_GT(published.MaxLevel, published.FirstLevel);
    const Nginx nginx(*program, tree);
    if (!nginx.Running())
        GTEST_SKIP() << "nginx did not start: " << nginx.ErrorLog();

    const EngineTests::TempFolder data;
    // The game starts with the levels just below the published range: if FirstLevel were 101, it
    // would have 100 packed and the first download would be 101.
    const int packed = published.FirstLevel - 1;
    GameRun run(data, nginx.BaseUrl(),
                {.CurrentLevelNumber = packed,
                 .MaxCommonLevelsToDownload = -1,
                 .Resources = PackedResources(packed)});
    run.FetchMasterFile(published.MaxLevel);
    run.Remote->DownloadCommonLevels();
    run.Remote->DownloadDailyChallengeLevels();
    const DateTime today = ClockStart.Date();
    // Both downloads were started above, so the wait needs both results: the level total reaching
    // the last published level, and challenges reaching six days past today, for example the 7th
    // when today is the 1st.
    run.RunUntil([&] {
        return run.Game->GetTotalNumberOfLevels() == published.MaxLevel &&
               run.Game->GetLastDailyChallengeDate() == today.AddDays(6);
    });
    EXPECT_FALSE(run.Remote->LevelsDownloadErrorOccurred());
    EXPECT_FALSE(run.Remote->DailyChallengeLevelsDownloadErrorOccurred());

    // Byte for byte what was published.
    const auto sameAs = [&](const std::string& downloaded, const std::string& served) {
        return Engine::Files::ReadAllText(downloaded) == Engine::Files::ReadAllText((tree / served).string());
    };
    for (int n = published.FirstLevel; n <= published.MaxLevel; ++n)
    {
        EXPECT_TRUE(sameAs(LevelRepository::GetDownloadedCommonDataPath(n), ContentTree::DataPath(n))) << n;
        EXPECT_TRUE(sameAs(LevelRepository::GetDownloadedCommonPhotoPath(n), ContentTree::PhotoPath(n))) << n;
    }
    // The served photo is named by this key, while the downloaded copy is looked up by date.
    const std::string key = LevelRepository::GetDailyChallengeDownloadKey(today);
    EXPECT_TRUE(sameAs(LevelRepository::GetDownloadedChallengePhotoPath(today),
                       "tarnisk/dailychallenge/img/" + key + ".jpg"));
    run.Game->PlayDailyChallenge();
    // Stops the test here on null, as the next line dereferences the level.
    ASSERT_NE(run.Game->CurrentLevel, nullptr);
    EXPECT_TRUE(run.Game->CurrentLevel->IsDailyChallenge());
}

} // namespace
