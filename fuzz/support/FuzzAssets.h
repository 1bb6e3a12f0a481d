// FuzzAssets.h
// The game's packed resources with some files replaced by fuzz inputs.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Fuzz
{

/**
 * A folder that mirrors the packed resources (links to their files, the same index) except the
 * files named in `replaced`, which each input writes afresh; it becomes the resources' root for
 * the whole process, so that the engine reads an input by the same path as the real file.
 */
class FuzzAssets final
{
public:
    explicit FuzzAssets(std::set<std::string> replaced);
    ~FuzzAssets();
    FuzzAssets(const FuzzAssets&) = delete;
    FuzzAssets& operator=(const FuzzAssets&) = delete;

    /** Writes `contents` as the replaced file `path` ("Localization/en.json"). */
    void Write(const std::string& path, std::string_view contents) const;

private:
    std::string _root;
};

/** A new empty folder for one process's files, in memory where the system offers it. */
std::string MakeScratchFolder(const char* purpose);

} // namespace Fuzz
