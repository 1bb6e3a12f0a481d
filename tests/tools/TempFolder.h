// TempFolder.h
// The shared temporary folder, seen as a filesystem path, with a writer for the tools' trees.
#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace Tools::Tests
{

class TempFolder final
{
public:
    const std::filesystem::path& Path() const { return _path; }

    /** Writes `contents` to the file at `relative`, creating its folders. */
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view contents) const
    {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

private:
    EngineTests::TempFolder _folder;
    std::filesystem::path _path{_folder.Path()};
};

} // namespace Tools::Tests
