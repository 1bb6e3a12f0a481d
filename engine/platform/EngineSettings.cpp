// EngineSettings.cpp
// The one parser of the desktop options.
#include "engine/platform/EngineSettings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <string_view>

namespace Engine
{

namespace
{

// Turns the desktop command line into an EngineSettings value and holds the one the engine
// currently uses. Arguments are matched by CLI11 against a table of options, where each row checks
// its own text with the small number, list, text and clock parsers and writes into the settings
// being built. The first failure leaves a message and no settings, so a half-filled value is not
// handed out. Parsing doesn't touch the shared settings: the caller passes the result to Use,
// after which Current shows it.
EngineSettings currentSettings;

// Accepts text only if the number fills it completely: "12x" stops before the end and gives none,
// as do empty text, a leading space or plus sign, and a value too large for T. With an unsigned T
// a minus sign is refused too.
template <typename T> std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/** Splits `text` at each `separator` into exactly `count` non-negative integers. */
template <size_t count>
std::optional<std::array<int32_t, count>> ParseIntegers(std::string_view text, char separator)
{
    std::array<int32_t, count> values{};
    for (size_t i = 0; i < count; ++i)
    {
        // The last number takes all that is left instead of looking for a separator. So "1,2,3"
        // for four values fails on the missing comma, and "1,2,3,4,5" fails because "4,5" isn't a
        // whole number.
        const size_t end = i + 1 < count ? text.find(separator) : text.size();
        if (end == std::string_view::npos)
            return std::nullopt;
        const auto value = ParseNumber<int32_t>(text.substr(0, end));
        if (!value || *value < 0)
            return std::nullopt;
        values[i] = *value;
        // Drops the number and its separator: "450x800" has end 3, which leaves "800". After the
        // last number, end + 1 lies past the end of the text, and remove_prefix must not be given
        // more than the size, hence the min.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return values;
}

} // namespace

std::optional<DateTime> EngineSettings::ParseClock(std::string_view text)
{
    // A '0' here marks a place for part of a number and is not compared; the other characters must
    // match exactly. The fixed length and separators are what make the offsets below valid.
    static constexpr std::string_view shape = "0000-00-00T00:00:00";
    if (text.size() != shape.size())
        return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] != '0' && text[i] != shape[i])
            return std::nullopt;
    const auto part = [&](size_t at, size_t width) { return ParseNumber<int32_t>(text.substr(at, width)); };
    const auto year = part(0, 4), month = part(5, 2), day = part(8, 2);
    const auto hour = part(11, 2), minute = part(14, 2), second = part(17, 2);
    // The upper limits of the time are tested here, so 24:00:00 and a leap second of 60 give none.
    // Month and day are left to DateTime's constructor, whose exception becomes none as well.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    try
    {
        return DateTime(*year, *month, *day, *hour, *minute, *second);
    }
    catch (const std::exception&)
    {
        return std::nullopt; // a day the calendar does not have
    }
}

namespace
{

// An empty value is refused and leaves the target as it was, so a set text option is never an
// empty string.
bool SetText(std::optional<std::string>& target, std::string_view value)
{
    if (value.empty())
        return false;
    target = std::string(value);
    return true;
}

/** Applies one option's value; false when the value is malformed. */
using Apply = bool (*)(EngineSettings& settings, std::string_view value);

// One row of the option table. TakesValue decides how the option is registered with CLI11; a row
// without a value has Set called with empty text.
struct Option
{
    std::string_view Name;
    bool TakesValue;
    Apply Set;
};

// Adding a row is enough for an option to be parsed, but its line in Usage() is written
// separately. The lambdas capture nothing, which lets them convert to the plain function pointer
// Apply.
constexpr Option options[] = {
    {"--data-dir", true, [](EngineSettings& s, std::string_view v) { return SetText(s.DataDir, v); }},
    {"--assets-dir", true, [](EngineSettings& s, std::string_view v) { return SetText(s.AssetsDir, v); }},
    {"--content-url", true, [](EngineSettings& s, std::string_view v) { return SetText(s.ContentUrl, v); }},
    {"--headless", false, [](EngineSettings& s, std::string_view) { return s.Headless = true; }},
    {"--clock", true,
     [](EngineSettings& s, std::string_view v) {
         return (s.ClockStart = EngineSettings::ParseClock(v)).has_value();
     }},
    {"--seed", true,
     [](EngineSettings& s, std::string_view v) { return (s.Seed = ParseNumber<uint32_t>(v)).has_value(); }},
    {"--lang", true, [](EngineSettings& s, std::string_view v) { return SetText(s.Language, v); }},
    {"--script", true, [](EngineSettings& s, std::string_view v) { return SetText(s.Script, v); }},
    {"--list-names", false, [](EngineSettings& s, std::string_view) { return s.ListNames = true; }},
    {"--first-frame-file", true,
     [](EngineSettings& s, std::string_view v) { return SetText(s.FirstFrameFile, v); }},
    {"--fps", false, [](EngineSettings& s, std::string_view) { return s.ShowFrameTimes = true; }},
    {"--help", false, [](EngineSettings& s, std::string_view) { return s.Help = true; }},
    {"--deferred-link", true,
     [](EngineSettings& s, std::string_view v) { return SetText(s.DeferredAppLink, v); }},
    {"--safe-area", true,
     [](EngineSettings& s, std::string_view v) {
         const auto insets = ParseIntegers<4>(v, ',');
         // The order is left, top, right, bottom: "0,44,0,34" gives Top 44 and Bottom 34.
         if (insets)
             s.SafeArea = SafeAreaInsets{(*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]};
         return insets.has_value();
     }},
    {"--size", true,
     [](EngineSettings& s, std::string_view v) {
         const auto size = ParseIntegers<2>(v, 'x');
         // ParseIntegers lets zero through, but a window needs both sides, so "0x800" is refused
         // before either field changes.
         if (!size || (*size)[0] == 0 || (*size)[1] == 0)
             return false;
         s.Width = (*size)[0];
         s.Height = (*size)[1];
         return true;
     }},
    {"--frames", true,
     [](EngineSettings& s, std::string_view v) {
         const auto frames = ParseNumber<int64_t>(v);
         // Zero frames is a valid count; only negative or malformed numbers are refused.
         if (!frames || *frames < 0)
             return false;
         s.Frames = frames;
         return true;
     }},
};

} // namespace

ApplicationOptions EngineSettings::ToApplicationOptions() const
{
    ApplicationOptions application;
    // A start time alone is enough to switch to the fake clock, even with a window.
    application.FakeClock = Headless || ClockStart.has_value();
    if (ClockStart)
        application.ClockStart = *ClockStart;
    application.Seed = Seed;
    return application;
}

std::optional<EngineSettings> EngineSettings::FromCommandLine(const std::vector<std::string>& args,
                                                              std::string& error)
{
    EngineSettings settings;
    // An empty error means success from here on, so text left by an earlier call must go first.
    error.clear();
    CLI::App app;
    // The usage is ours (Usage()), and what is not an option is named in our own words below.
    app.set_help_flag();
    // Unknown arguments are collected in remaining() instead of making the parse throw.
    app.allow_extras();
    for (const Option& option : options)
    {
        const std::string name(option.Name);
        if (!option.TakesValue)
        {
            // Capturing the row by reference is sound because the table is static. The result is
            // ignored, as rows without a value return true.
            app.add_flag_callback(name, [&settings, &option] { option.Set(settings, {}); });
            continue;
        }
        // The last of a repeated option counts; the first bad value is the one reported.
        app.add_option(name,
                       [&settings, &error, &option](const CLI::results_t& values) {
                           // The failure is kept in error while the callback still returns true;
                           // returning false would make CLI11 throw its own conversion error.
                           if (!option.Set(settings, values.back()) && error.empty())
                               error = fmt::format("bad value for {}: {}", option.Name, values.back());
                           return true;
                       })
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try
    {
        app.parse(reversed);
    }
    catch (const CLI::ArgumentMismatch&)
    {
        // An option takes the next argument whatever it is, so only the last one can lack its value.
        error = args.back() + " needs a value";
    }
    catch (const CLI::ParseError& failure)
    {
        error = failure.what();
    }
    // Stray words land here as well as unknown options. An earlier error, such as a bad value,
    // takes precedence.
    if (error.empty() && !app.remaining().empty())
        error = "unknown option " + app.remaining().front();
    if (!error.empty())
        return std::nullopt;
    return settings;
}

const char* EngineSettings::Usage()
{
    return "usage: wordframe [OPTIONS]\n"
           "  --data-dir DIR          the folder of the save (default: the system's folder of the game's "
           "data)\n"
           "  --assets-dir DIR        the folder of the packed resources\n"
           "  --content-url BASE      the content server's address in place of the one in the settings\n"
           "  --headless              no window and no sound, on a fake clock, as fast as it can\n"
           "  --clock YYYY-MM-DDTHH:MM:SS\n"
           "                          starts the fake clock at that time\n"
           "  --seed N                seeds the game's random numbers\n"
           "  --lang CODE             the device's language (en, de, es, ...)\n"
           "  --safe-area L,T,R,B     insets in pixels that show a notched phone\n"
           "  --size WxH              the window's size in pixels (default 450x800)\n"
           "  --deferred-link URL     the app link a new player arrives with\n"
           "  --frames N              runs N frames, then quits as the player would\n"
           "  --first-frame-file FILE writes the first presented frame's time and the peak memory then\n"
           "  --script FILE           plays the script FILE, then quits (docs/scripts.md)\n"
           "  --list-names            prints the names a script can tap, then quits\n"
           "  --fps                   shows the frame time in the upper-left corner\n"
           "  --help                  prints this and quits";
}

// The reference is to the shared object itself, so a later Use changes what a holder sees and may
// invalidate pointers into its strings.
const EngineSettings& EngineSettings::Current()
{
    return currentSettings;
}

// Replaces the whole value, not just the fields that were set, and takes no lock, so no other
// thread may be reading the settings meanwhile.
void EngineSettings::Use(EngineSettings settings)
{
    currentSettings = std::move(settings);
}

} // namespace Engine
