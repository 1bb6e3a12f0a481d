// main.cpp
// The content server's command line: serves a published content tree on loopback.
#include "tools/content-server/ContentServer.h"
#include "tools/support/CommandLine.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace
{

// The defaults named here repeat those in Options and must change together with them.
constexpr std::string_view Usage =
    R"(usage: content-server [--root DIR] [--host ADDRESS] [--port PORT] [--quiet]
Serves the content tree under DIR (default build/content) over HTTP: the URL path
/tarnisk/levels/max_level is the file DIR/tarnisk/levels/max_level, and anything that is not
a file inside the tree answers 404.
  --root DIR       the published tree (see the publisher)
  --host ADDRESS   the IPv4 address to listen on (default 127.0.0.1, loopback only)
  --port PORT      the port to listen on (default 8765; 0 picks a free one)
  --quiet          do not print a line per request
  --help           print this help
)";

struct Options
{
    std::string Root = "build/content";
    std::string Host = "127.0.0.1";
    int Port = 8765;
    bool Quiet = false;
};

// Accepts only a whole decimal number: "80a" stops early and fails, and so does "+80". It can
// write to the port even when it returns false, as for "70000", so the caller must not use the
// value then.
bool ParsePort(std::string_view text, int& port)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

// Fills `options`; returns the exit code when the program should stop here.
std::optional<int> ParseArguments(int argc, char** argv, Options& options)
{
    CLI::App app;
    app.add_flag("--quiet", options.Quiet);
    app.add_option("--root", options.Root);
    app.add_option("--host", options.Host);
    // Taken as text so that ParsePort alone decides what is valid; when the option is absent, the
    // default port stays.
    std::optional<std::string> port;
    app.add_option("--port", port);
    return Tools::ParseCommandLine(app, "content-server: bad argument", Usage, argc, argv,
                                   [&]() -> std::optional<std::string> {
                                       // Returns the name of the offending option, or none when
                                       // the port is fine or was not given.
                                       if (port && !ParsePort(*port, options.Port))
                                           return "--port";
                                       return std::nullopt;
                                   });
}

int Run(int argc, char** argv)
{
    Options options;
    // Tests whether a code is present, not its value, so an exit code of 0 also ends the program
    // here.
    if (const auto exitCode = ParseArguments(argc, argv, options))
        return *exitCode;
    Tools::ContentServer server(options.Root, !options.Quiet);
    const auto port = server.Bind(options.Host, options.Port);
    if (!port)
    {
        fmt::print(stderr, "content-server: cannot listen on {}:{}\n", options.Host, options.Port);
        return 1;
    }
    // Prints the port that Bind returned, since the requested one may be 0.
    fmt::print("content-server: serving {} at http://{}:{}/\n", options.Root, options.Host, *port);
    // Listen does not return on its own, so without this flush a reader on a pipe could wait for
    // the address indefinitely.
    std::fflush(stdout);
    server.Listen();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return Tools::RunTool("content-server", [&] { return Run(argc, argv); });
}
