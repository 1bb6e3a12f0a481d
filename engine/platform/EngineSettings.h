// EngineSettings.h
// The desktop options (data folder, assets, content address, headless, clock, seed, language, safe area,
// size, a run of a fixed number of frames, the first frame's report, scripted runs, frame times, help).
#pragma once

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/** Safe-area insets in pixels from each edge of the display. */
struct SafeAreaInsets
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend constexpr bool operator==(SafeAreaInsets a, SafeAreaInsets b) = default;
};

/**
 * What the desktop platform layer hands to the engine. The game itself reads no command line;
 * each engine part reads the setting it owns from `EngineSettings::Current()`. Unset values mean
 * "the platform's default".
 */
struct EngineSettings
{
    /** The persistent data folder (`--data-dir`). */
    std::optional<std::string> DataDir;
    /** The packed resources' folder (`--assets-dir`). */
    std::optional<std::string> AssetsDir;
    /** Replaces the content addresses' base (`--content-url`). */
    std::optional<std::string> ContentUrl;
    /** No window: dummy video driver, software renderer, null audio, fixed step, fake clock. */
    bool Headless = false;
    /** Where the fake clock starts (`--clock YYYY-MM-DDTHH:MM:SS`); implies the fake clock. */
    std::optional<DateTime> ClockStart;
    /** Seeds the shared random generator (`--seed`). */
    std::optional<uint32_t> Seed;
    /** The device's preferred language (`--lang`). */
    std::optional<std::string> Language;
    /** The deferred app link the social SDK answers with (`--deferred-link`); none by default. */
    std::optional<std::string> DeferredAppLink;
    /** Runs this script against the game, then quits (`--script`). */
    std::optional<std::string> Script;
    /** Prints the names a script can tap, then quits (`--list-names`). */
    bool ListNames = false;
    /** Insets that show a notched phone (`--safe-area L,T,R,B`). */
    std::optional<SafeAreaInsets> SafeArea;
    /** The window's size in pixels (`--size WxH`); portrait 9:16 by default. */
    int32_t Width = 450;
    int32_t Height = 800;
    /** Runs this many frames, then quits as the player would (`--frames N`); none runs until quit. */
    std::optional<int64_t> Frames;
    /**
     * Writes the wall-clock time of the first presented frame (microseconds since the epoch) and the
     * peak resident memory until then (kB) to this file (`--first-frame-file`), for the start-up's
     * benchmark.
     */
    std::optional<std::string> FirstFrameFile;
    /** Shows the frame time over the game (`--fps`). */
    bool ShowFrameTimes = false;
    /** Prints the options' usage, then quits (`--help`). */
    bool Help = false;

    /** How the application is set up under these settings: a fake clock when headless or set. */
    ApplicationOptions ToApplicationOptions() const;

    /**
     * Parses the desktop options (`args` without the program's name).
     * \returns the settings, or none with `error` naming the bad option.
     */
    static std::optional<EngineSettings> FromCommandLine(const std::vector<std::string>& args,
                                                         std::string& error);
    /** Reads "YYYY-MM-DDTHH:MM:SS" (each part its fixed width) as a local date-time; none if malformed. */
    static std::optional<DateTime> ParseClock(std::string_view text);
    /** The options' summary for a usage message. */
    static const char* Usage();

    /** The settings in use: the defaults until `Use` is called. */
    static const EngineSettings& Current();
    /** Makes `settings` the ones in use. */
    static void Use(EngineSettings settings);
};

} // namespace Engine
