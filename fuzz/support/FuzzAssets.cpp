// FuzzAssets.cpp
// Mirroring the packed resources into a scratch folder.
#include "fuzz/support/FuzzAssets.h"

#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "fuzz/support/Fields.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Fuzz
{

// Builds a temporary resource folder in which chosen files can be rewritten for each input while
// the rest link to the packed ones. The constructor fills the folder and makes it the resource
// root, Write changes a replaced file, and the destructor drops the root and deletes the folder.
// The folder's name comes from its purpose and the process id, so a second call with the same
// purpose in one process empties and reuses the first folder.
std::string MakeScratchFolder(const char* purpose)
{
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto folder = base / (std::string("wordframe-fuzz-") + purpose + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

FuzzAssets::FuzzAssets(std::set<std::string> replaced) : _root(MakeScratchFolder("assets"))
{
    // Must come before Root() is read, since it sets the packed root. It acts only once, so later
    // calls from the runs do not undo the root set below.
    SetUpProcess();
    const std::string packed = Engine::Resources::Root();
    const auto index =
        Engine::Files::ReadAllText(Engine::Files::Join(packed, Engine::Resources::IndexFileName));
    if (!index)
        throw std::runtime_error("no packed resources at " + packed);
    std::set<std::string> files;
    std::istringstream lines(*index);
    for (std::string file; std::getline(lines, file);)
    {
        // A link left at a replaced path would make Write truncate the packed file itself.
        if (file.empty() || replaced.contains(file))
            continue;
        files.insert(file);
        const std::filesystem::path link = std::filesystem::path(_root) / file;
        std::filesystem::create_directories(link.parent_path());
        // Made absolute, because a relative link target is resolved from the link's own folder.
        std::filesystem::create_symlink(std::filesystem::absolute(std::filesystem::path(packed) / file),
                                        link);
    }
    for (const std::string& file : replaced)
    {
        // Listed even when the packed index does not name it.
        files.insert(file);
        Write(file, "");
    }
    std::ofstream indexFile(std::filesystem::path(_root) / Engine::Resources::IndexFileName);
    for (const std::string& file : files)
        indexFile << file << '\n';
    Engine::Resources::SetRoot(_root);
}

FuzzAssets::~FuzzAssets()
{
    Engine::Resources::SetRoot("");
    std::filesystem::remove_all(_root);
}

void FuzzAssets::Write(const std::string& path, std::string_view contents) const
{
    const std::filesystem::path file = std::filesystem::path(_root) / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the contents can be read once
    // Write returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

} // namespace Fuzz
