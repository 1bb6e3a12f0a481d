// FilesTests.cpp
// File operations and the choice of the persistent data folder.
#include "engine/platform/Files.h"

#include "engine/platform/PersistentData.h"
#include "tests/support/SavedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

using Engine::Files;

TEST(Files, TextIsReadWithOrWithoutAByteOrderMark)
{
    const EngineTests::TempFolder folder;
    const struct
    {
        // The first literal is written in two pieces because c, a and f are hex digits: joined up,
        // they would be read as part of the \xBF escape. The bytes are streamed as a C string, so
        // a row cannot contain a zero byte.
        const char* bytes;
        const char* text;
    } cases[] = {{"\xEF\xBB\xBF"
                  "caf\xC3\xA9",
                  "caf\xC3\xA9"},
                 {"caf\xC3\xA9", "caf\xC3\xA9"},
                 {"\xEF\xBB\xBF", ""},
                 {"", ""},
                 {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"}};
    for (const auto& c : cases)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read. Each pass replaces the previous content.
        std::ofstream(folder / "text.txt", std::ios::binary) << c.bytes;
        // Only a mark at the very start is dropped; one after other text stays. A file holding
        // nothing but the mark reads as an empty string, which differs from the nullopt of a file
        // that cannot be read.
        EXPECT_EQ(Files::ReadAllText(folder / "text.txt"), c.text) << c.bytes;
    }
    EXPECT_EQ(Files::ReadAllText(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadAllBytes(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadAllText(folder.Path()), std::nullopt); // a folder is not a file
    // Nor is a named pipe, which is refused rather than waited on for a writer that never comes.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(Files::ReadAllBytes(folder / "pipe"), std::nullopt);
}

TEST(Files, EveryByteIsReadWhateverSizeTheSystemReports)
{
    const EngineTests::TempFolder folder;
    std::vector<uint8_t> bytes(300 * 1024);
    // Seven times the index repeats every 256 bytes, and i / 256 shifts each such block by one:
    // byte 0 is 0 and byte 256 is 1. Swapped neighbouring blocks would show, and a lost one would
    // also change the size.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    std::ofstream(folder / "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(Files::ReadAllBytes(folder / "photo.jpg"), bytes);
    // The system reports a size of 0 for its own status files, which still have text to give.
    const auto status = Files::ReadAllText("/proc/self/status");
    // The optional is dereferenced next, so the test must stop here if nothing was read.
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->starts_with("Name:"));
}

TEST(Files, FoldersAreCreatedAndFilesDeleted)
{
    const EngineTests::TempFolder folder;
    const std::string nested = Files::Join(folder.Path(), "a", "b", "c");
    EXPECT_EQ(nested, folder.Path() + "/a/b/c");
    // Neither a nor a/b exists yet, so the missing parents have to be created as well.
    EXPECT_TRUE(Files::CreateDirectory(nested));
    EXPECT_FALSE(Files::Exists(nested)); // a folder is not a file
    const std::string file = Files::Join(nested, "data.bin");
    // The length is given because the first byte is zero; without it the string would end there
    // and the file would be empty.
    std::ofstream(file, std::ios::binary) << std::string("\0\x01\xFF", 3);
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAllBytes(file), (std::vector<uint8_t>{0, 1, 255}));
    Files::Delete(file);
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_NO_THROW(Files::Delete(file)); // gone already: nothing to do
    std::ofstream(Files::Join(nested, "inside")) << "x";
    // Deleting does not reach into folders: a still holds b, so the call throws, whereas a missing
    // path is accepted silently.
    EXPECT_THROW(Files::Delete(Files::Join(folder.Path(), "a")), std::filesystem::filesystem_error);
}

TEST(PersistentData, TheSettingWinsOverTheEnvironmentWhichWinsOverThePlatform)
{
    const EngineTests::TempFolder folder;
    const std::string fromEnvironment = folder / "env";
    const std::string fromSetting = folder / "setting/";
    // Has to come before the setenv below, since the test overwrites the variable and later unsets
    // it.
    const EngineTests::SavedVariable machines("WORDFRAME_DATA_DIR");
    setenv("WORDFRAME_DATA_DIR", fromEnvironment.c_str(), 1);
    EXPECT_EQ(Engine::PersistentData::Path(), fromEnvironment);
    // The variable is still set at this point, so the next check shows which of the two wins.
    Engine::PersistentData::SetPath(fromSetting);
    EXPECT_EQ(Engine::PersistentData::Path(), folder / "setting"); // no trailing separator
    // The test itself never creates this folder; setting or asking for the path did.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "setting"));
    // An empty path clears the setting. Without this the last two checks would see the setting
    // again and not the platform's choice.
    Engine::PersistentData::SetPath({});
    unsetenv("WORDFRAME_DATA_DIR");
    EXPECT_NE(Engine::PersistentData::Path(), fromEnvironment);
    EXPECT_FALSE(Engine::PersistentData::Path().empty());
}

} // namespace
