// Files.cpp
// File operations through std::filesystem and streams.
#include "engine/platform/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine
{

bool Files::Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}

void Files::Delete(const std::string& path)
{
    std::filesystem::remove(path);
}

bool Files::CreateDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

void Files::Append(std::string& path, std::string_view part)
{
    if (!path.empty() && path.back() != std::filesystem::path::preferred_separator)
        path += std::filesystem::path::preferred_separator;
    path += part;
}

} // namespace Engine
