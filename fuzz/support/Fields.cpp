// Fields.cpp
// Readying the process and reading a fuzz input as text, lines and numbers.
#include "fuzz/support/Fields.h"

#include "engine/core/Log.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Resources.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <filesystem>

namespace Fuzz
{

// Gives the targets their input as a view of the raw bytes, as copied lines and as checked
// integers, and sets up the state that the whole process shares. The view is good only while the
// input buffer lives; the lines own their text.
std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string> Fields(std::string_view text, size_t count)
{
    std::vector<std::string> fields;
    fields.reserve(count);
    // Stops one short of the count: with a count of 2, "5\n7\n9" gives "5" and "7\n9".
    while (fields.size() + 1 < count)
    {
        const size_t end = text.find('\n');
        fields.emplace_back(text.substr(0, end));
        // Without the check, npos + 1 would wrap to 0 and the same text would be read again.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    fields.emplace_back(text);
    return fields;
}

std::optional<int32_t> Int(std::string_view field)
{
    int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // The whole field must be used up, so "12a" is refused, as is 2147483648, which overflows.
    if (field.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

void SetUpProcess()
{
    static const bool ready = [] {
        Engine::Log::Logger().set_level(spdlog::level::off);
        Engine::Resources::SetRoot(
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets").string());
        Engine::EngineSettings settings;
        settings.Headless = true;
        settings.ContentUrl = "http://127.0.0.1:1";
        Engine::EngineSettings::Use(settings);
        return true;
    }();
    (void)ready;
}

} // namespace Fuzz
