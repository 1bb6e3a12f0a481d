// LevelRepositoryPathsTests.cpp
// Where level files live and the daily challenge date keys, and photos read from files.
#include "game/content/LevelRepository.h"
#include "game/content/SpriteUtils.h"

#include "engine/platform/Culture.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Texture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using Engine::DateTime;
using VantorelLab::LevelRepository;
using VantorelLab::SpriteUtils;

TEST(LevelRepositoryPaths, DateKeysAreGregorianAsciiDigitsWhateverTheCulture)
{
    // The local key is year, month and day; the download key drops the year, so it comes round
    // again each year. The time of day has no effect, as 23:59:59 shows, and a short year is
    // padded: 987 becomes 0987.
    const struct
    {
        DateTime date;
        std::string local;
        std::string download;
    } cases[] = {
        {{2024, 2, 29}, "20240229", "0229"},
        {{2026, 3, 7, 23, 59, 59}, "20260307", "0307"},
        {{2025, 12, 31}, "20251231", "1231"},
        {{987, 1, 5}, "09870105", "0105"},
    };
    for (const char* culture : {"en-US", "ar-SA", "fa-IR", "th-TH"})
    {
        // Some of these cultures use another calendar or other digits. In the Thai Buddhist
        // calendar 2024 is 2567, yet the key must stay 20240229, or files saved under one culture
        // would not be found under another.
        Engine::Culture::SetCurrent(culture);
        for (const auto& c : cases)
        {
            EXPECT_EQ(LevelRepository::GetDailyChallengeLocalKey(c.date), c.local) << culture;
            EXPECT_EQ(LevelRepository::GetDailyChallengeDownloadKey(c.date), c.download) << culture;
        }
    }
    // The culture is shared by the whole process, so th-TH, the last one set by the loop, must not
    // stay for later tests.
    Engine::Culture::SetCurrent("");
}

TEST(LevelRepositoryPaths, DownloadedFilesLiveInTheirFoldersUnderThePersistentDataFolder)
{
    const EngineTests::TempFolder data;
    // The getters build their paths from this folder when they are called, so it has to be set
    // before the first of them.
    Engine::PersistentData::SetPath(data.Path());
    EXPECT_EQ(LevelRepository::GetDownloadedCommonDataPath(301), data / "common/301.json");
    EXPECT_EQ(LevelRepository::GetDownloadedCommonPhotoPath(301), data / "common/301.jpg");
    EXPECT_EQ(LevelRepository::GetDownloadedChallengeDataPath({2026, 3, 7}),
              data / "challenge/20260307.json");
    EXPECT_EQ(LevelRepository::GetDownloadedChallengePhotoPath({2026, 3, 7}),
              data / "challenge/20260307.jpg");
    Engine::PersistentData::SetPath("");
    // Packed photos are named relative to the resources, with neither the data folder nor a file
    // extension, unlike the downloaded ones above.
    EXPECT_EQ(LevelRepository::GetLocalPhotoPath(12), "Levels/Photos/12");
}

TEST(SpriteUtils, APictureFileBecomesASpriteOverItsWholeTexture)
{
    const std::string photos = std::string(WORDFRAME_SOURCE_DIR) + "/tests/game/level/assets/Levels/Photos/";
    // Neither picture is square, so a swapped width and height would show.
    const struct
    {
        std::string file;
        int width;
        int height;
    } cases[] = {{"7.jpg", 7, 5}, {"8.png", 3, 4}};
    for (const auto& c : cases)
    {
        const auto sprite =
            SpriteUtils::LoadSpriteFromFile(photos + c.file, 50, Engine::SpriteMeshType::FullRect);
        // Fatal, because the lines below dereference the sprite.
        ASSERT_NE(sprite, nullptr) << c.file;
        EXPECT_EQ(sprite->GetTexture()->Width(), c.width);
        EXPECT_EQ(sprite->GetTexture()->Height(), c.height);
        EXPECT_EQ(sprite->TextureRect().width, static_cast<float>(c.width));
        EXPECT_EQ(sprite->TextureRect().height, static_cast<float>(c.height));
        EXPECT_EQ(sprite->TextureRect().x, 0);
        EXPECT_EQ(sprite->Pivot().x, 0);
        EXPECT_EQ(sprite->Pivot().y, 0);
        EXPECT_EQ(sprite->PixelsPerUnit(), 50);
        EXPECT_EQ(sprite->MeshType(), Engine::SpriteMeshType::FullRect);
    }
}

TEST(SpriteUtils, AMissingOrUndecodableFileGivesNone)
{
    const EngineTests::TempFolder folder;
    std::ofstream(folder / "broken.jpg") << "<html>404 Not Found</html>";
    // A folder with a picture's name exists on disk but cannot be read as a file, so a check for
    // existence alone would let it through.
    std::filesystem::create_directory(folder / "folder.jpg");
    for (const std::string& path : {folder / "absent.jpg", folder / "broken.jpg", folder / "folder.jpg"})
    {
        EXPECT_EQ(SpriteUtils::LoadTexture(path), nullptr) << path;
        EXPECT_EQ(SpriteUtils::LoadSpriteFromFile(path, 100, Engine::SpriteMeshType::Tight), nullptr) << path;
    }
}

} // namespace
