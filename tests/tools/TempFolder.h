// TempFolder.h
// A fresh folder under the system's temporary folder for one test, removed with it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace Tools::Tests
{

class TempFolder final
{
public:
    TempFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("wordframe-tools-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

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
    std::filesystem::path _path;
};

} // namespace Tools::Tests
