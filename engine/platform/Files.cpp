// Files.cpp
// File operations through std::filesystem and the system's file calls.
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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

// Reads an open file to its end, which may lie past the size it had (a file that grew, or one whose size
// the system cannot tell ahead, as in /proc): room for one more byte finds the end without a second buffer.
template <typename Container> std::optional<Container> ReadOpen(int descriptor, size_t size)
{
    Container content(size + 1, 0);
    size_t filled = 0;
    for (;;)
    {
        if (filled == content.size())
            content.resize(content.size() * 2);
        const ssize_t read = ::read(descriptor, content.data() + filled, content.size() - filled);
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR)
            return std::nullopt;
        filled += read > 0 ? static_cast<size_t>(read) : 0;
    }
    content.resize(filled);
    return content;
}

// Reads a whole regular file into a string or a byte vector; none on any failure. One open and one
// status of the open file: every downloaded level is read back to be checked, and a look-up of the path
// before the open cost as much as the read. Opened without blocking, so that a named pipe is refused
// rather than waited on.
template <typename Container> std::optional<Container> ReadWhole(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status
    {
    };
    std::optional<Container> content;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        content = ReadOpen<Container>(descriptor, static_cast<size_t>(status.st_size));
    ::close(descriptor);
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
    // Asked before every download and every look-up of the data folder: most often it is there already.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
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
