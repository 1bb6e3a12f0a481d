// Files.cpp
// File operations through std::filesystem and streams.
#include "engine/platform/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine
{

void FileCloser::operator()(std::FILE* file) const
{
    std::fclose(file);
}

bool Files::Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

namespace
{

// Reads a whole regular file into a string or a byte vector by its size; none on any failure.
template <typename Container> std::optional<Container> ReadWhole(const std::string& path)
{
    if (!Files::Exists(path))
        return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file)
        return std::nullopt;
    Container content(static_cast<size_t>(size), 0);
    file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size));
    content.resize(static_cast<size_t>(file.gcount()));
    // A file that grew, or whose size the system cannot tell ahead (/proc), has more to give.
    if (file)
        content.insert(content.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return content;
}

} // namespace

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path)
{
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> Files::ReadAllText(const std::string& path)
{
    auto text = ReadWhole<std::string>(path);
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text && text->starts_with(byteOrderMark))
        text->erase(0, byteOrderMark.size());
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
