// CommandLine.h
// The tools' command lines on CLI11, with their own usage texts and one way of naming a bad argument;
// and the one way a tool ends on a failure that nothing else caught.
#pragma once

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tools
{

/**
 * Parses the command line with `app`, whose options are declared. `--help` prints `usage`; an
 * unknown option, an option without its value or a value `validate` refuses (it returns the option
 * to blame, or none) prints "<complaint> '<argument>'" and the usage on the standard error. \returns the exit
 * code when the program should stop here: 0 after the help, 2 after a bad argument.
 */
inline std::optional<int> ParseCommandLine(
    CLI::App& app, std::string_view complaint, std::string_view usage, int argc, char** argv,
    const std::function<std::optional<std::string>()>& validate = [] { return std::nullopt; })
{
    // The usage texts are written by hand, so CLI11's generated help is not offered.
    app.set_help_flag();
    bool help = false;
    app.add_flag("--help", help);
    app.allow_extras();
    std::optional<std::string> bad;
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ArgumentMismatch&)
    {
        // An option takes the next argument whatever it is, so only the last one can lack its value.
        bad = argv[argc - 1];
    }
    catch (const CLI::ParseError& failure)
    {
        bad = failure.what();
    }
    if (!bad && help)
    {
        fmt::print("{}", usage);
        return 0;
    }
    if (!bad && !app.remaining().empty())
        bad = app.remaining().front();
    if (!bad)
        bad = validate();
    if (!bad)
        return std::nullopt;
    fmt::print(stderr, "{} '{}'\n{}", complaint, *bad, usage);
    return 2;
}

/**
 * Runs a tool's `body` and returns its exit code. A failure that escapes it (a folder that cannot be
 * written, a file the platform cannot read) is named on the standard error as "<program>: <what>",
 * and the tool exits with 1 rather than aborting.
 */
template <typename Body> int RunTool(const char* program, Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "%s: %s\n", program, failure.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "%s: an unknown failure\n", program);
    }
    return 1;
}

} // namespace Tools
