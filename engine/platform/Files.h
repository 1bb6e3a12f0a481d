// Files.h
// File operations on the device: existence, reading, deletion, folders and joined paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct FileCloser
{
    void operator()(std::FILE* file) const;
};
/** A C stream, closed when its owner goes. */
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/** File operations on plain paths; nothing here logs, callers decide what a failure means. */
class Files final
{
public:
    /** \returns whether a regular file exists at `path`. */
    static bool Exists(const std::string& path);
    /** \returns every byte of the file at `path`, or none when it cannot be read. */
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    /**
     * Reads the file at `path` as UTF-8 text; a leading byte-order mark is dropped.
     * \returns the text, or none when the file cannot be read.
     */
    static std::optional<std::string> ReadAllText(const std::string& path);
    /**
     * Deletes the file at `path`; a missing file is not an error.
     * \throws std::filesystem::filesystem_error when the file exists and cannot be deleted.
     */
    static void Delete(const std::string& path);
    /** Creates the folder `path` and every missing folder above it. \returns whether it exists now. */
    static bool CreateDirectory(const std::string& path);
    /** Joins `first` and `rest` with the platform's folder separator. */
    template <typename... Parts> static std::string Join(std::string_view first, const Parts&... rest)
    {
        std::string joined(first);
        (Append(joined, rest), ...);
        return joined;
    }

private:
    static void Append(std::string& path, std::string_view part);
};

} // namespace Engine
