// PrepareDownloads.cpp
// Not a benchmark: fills a data folder with the most downloaded common levels a player can have, for
// ./run bench's start-up with downloaded levels. The stored download maximum goes through the game's own
// storage; each level's JSON and photo are links to one packed level's, so that the folder holds readable
// level files where the game keeps them while costing no disk.
#include "engine/core/Application.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentRepository.h"
#include "game/storage/PreferenceGameStorage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <system_error>

namespace
{

namespace fs = std::filesystem;

bool LinkLevel(int32_t number, const fs::path& json, const fs::path& photo)
{
    std::error_code error;
    const fs::path data = VantorelLab::LevelRepository::GetDownloadedCommonDataPath(number);
    fs::create_directories(data.parent_path(), error);
    fs::create_symlink(json, data, error);
    if (!error)
        fs::create_symlink(photo, VantorelLab::LevelRepository::GetDownloadedCommonPhotoPath(number), error);
    if (error)
        fmt::print(stderr, "prepare_downloads: level {0}: {1}\n", number, error.message());
    return !error;
}

/** The highest number of a packed level text ("40.json"): the downloads start after it. */
int32_t LastPackedLevel(const fs::path& packed)
{
    int32_t last = 0;
    for (const auto& entry : fs::directory_iterator(packed))
        if (entry.path().extension() == ".json")
            last = std::max(last, static_cast<int32_t>(std::atoi(entry.path().stem().string().c_str())));
    return last;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
    {
        fmt::print(stderr, "usage: prepare_downloads DATA_FOLDER PACKED_LEVELS_FOLDER\n");
        return 2;
    }
    Engine::PersistentData::SetPath(argv[1]);
    const fs::path packed = fs::absolute(argv[2]);
    constexpr int32_t last = VantorelLab::RemoteContentRepository::MaxDownloadedCommonLevel;
    for (int32_t number = LastPackedLevel(packed) + 1; number <= last; ++number)
        if (!LinkLevel(number, packed / "1.json", packed / "Photos" / "1.jpg"))
            return 1;
    Engine::Application application;
    application.GetService<Engine::Preferences>();
    VantorelLab::RemoteContentRepository(std::make_unique<VantorelLab::PreferenceGameStorage>())
        .SetMaxDownloadedLevel(last);
    application.Quit(); // saves the store
    return 0;
}
