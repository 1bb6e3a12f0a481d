// StartUpTests.cpp
// The game's start-up and quit as the executable runs them: the waking order, and a counted run's save.

#include "engine/platform/SqlitePreferenceStore.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentRepository.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/storage/GameRepository.h"
#include "tests/e2e/GameProcess.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace EndToEnd
{
namespace
{

using VantorelLab::GameController;
using VantorelLab::GameRepository;
using VantorelLab::Word;

/** Level 40 again, as the content server would have delivered level 41 in an earlier run. */
void PlaceDownloadedLevel41()
{
    const std::filesystem::path packed = std::filesystem::path(WORDFRAME_GAME_ASSETS) / "Levels";
    std::ifstream in(packed / "40.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string number = "\"number\": 40";
    // The search depends on the exact spacing of the packed file. ASSERT returns from the function
    // it stands in, which is why this helper returns nothing.
    ASSERT_NE(json.find(number), std::string::npos);
    json.replace(json.find(number), number.size(), "\"number\": 41");
    const std::filesystem::path data = VantorelLab::LevelRepository::GetDownloadedCommonDataPath(41);
    // A stream does not create missing folders, so the folder has to exist before the level is
    // written.
    std::filesystem::create_directories(data.parent_path());
    std::ofstream(data) << json;
    std::filesystem::copy_file(packed / "Photos" / "40.jpg",
                               VantorelLab::LevelRepository::GetDownloadedCommonPhotoPath(41));
}

// Returns null when the level has no such word. The pointer leads into the progress of the current
// level, so it is good only while that list of words stands; a current level must exist.
const Word* FindWord(const std::u16string& value)
{
    const auto& words = GameController::Instance()->CurrentLevel->CurrentProgress()->Words;
    const auto word =
        std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.Value == value; });
    return word == words.end() ? nullptr : &*word;
}

TEST(StartUp, ControllersWakeInTheOrderTheirReadsNeed)
{
    // The device speaks English; a forced German must be in place before the game reads its save.
    const struct
    {
        // Both cases start from the same store with a German save. Only the run that is forced
        // into German should pick it up; the other must show the English word with its key
        // untouched.
        const char* ForceLanguageCode;
        const char16_t* FirstWord;
        bool RestoresGermanSave;
    } cases[] = {{"", u"COW", false}, {"de", u"KUH", true}};
    for (const auto& c : cases)
    {
        const auto prepare = [](Engine::IPreferenceStore& store) {
            // The recorded maximum must agree with the file placed below: the total of 41 expected
            // later counts that one download on top of the packed levels.
            store.SetInt(VantorelLab::RemoteContentRepository::MaxDownloadedCommonLevelKey, 41);
            // The key carries the language as a prefix. The save says that in word 0 the keyboard
            // letter with index 1 was revealed into box 1.
            store.SetString(std::string("de-") + GameRepository::LastLevelInfoKey,
                            R"({"LevelNumber":1,"WordSaves":[{"WordIndex":0,"Word":"KUH",)"
                            R"("RevealedKeyboardLetters":[{"Index":1,"PutIndex":1}]}]})");
            PlaceDownloadedLevel41();
        };
        GameTests::TestGame game({.Prepare = prepare, .Scene = {.ForceLanguageCode = c.ForceLanguageCode}});
        const GameController* controller = GameController::Instance();
        ASSERT_NE(controller, nullptr);
        // The catalogue took in the download that the remote content controller had recorded.
        EXPECT_EQ(controller->GetTotalNumberOfLevels(), 41) << c.ForceLanguageCode;
        const Word* first = FindWord(c.FirstWord);
        ASSERT_NE(first, nullptr) << c.ForceLanguageCode;
        // Index 1 is the keyboard letter named in the save; at() throws if the word has fewer
        // keys.
        const auto& key = first->KeyboardLetters.at(1);
        // Both halves must hold for a restored hint, so a key that merely sits in box 1 does not
        // count.
        EXPECT_EQ(key.HintUsed && key.PutIndex == 1, c.RestoresGermanSave) << c.ForceLanguageCode;
    }
}

TEST(StartUp, ACountedRunOfTheExecutableQuitsAndLeavesTheSaveInTheStore)
{
    EngineTests::TempFolder data;
    // The content address points at port 1 of the loopback, so this run needs no content server of
    // its own.
    GameProcess game({WORDFRAME_EXECUTABLE, "--headless", "--frames", "3", "--lang", "en", "--data-dir",
                      data.Path(), "--assets-dir", WORDFRAME_GAME_ASSETS, "--content-url",
                      "http://127.0.0.1:1"},
                     data.Path());
    // The store is opened only after the process has ended, so what is read is what the quit left
    // behind.
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeStatus(status);

    // Opens the file itself, so the checks see what was written and not what the game held in
    // memory.
    const Engine::SqlitePreferenceStore store(data.Path() + "/preferences.sqlite");
    // The presence of each key is checked apart from its value, since a default returned for a
    // missing key could look like a saved one. The prefix "en-" goes with the --lang option above.
    for (const std::string& key : std::initializer_list<std::string>{
             GameRepository::GameSaveCoinsKey, GameRepository::CurrentLevelNumberKey,
             GameRepository::StatisticsKey, std::string("en-") + GameRepository::LastLevelInfoKey,
             std::string(VantorelLab::RemoteContentRepository::MaxDownloadedCommonLevelKey)})
        EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(GameRepository::CurrentLevelNumberKey), 1);
}

} // namespace
} // namespace EndToEnd
