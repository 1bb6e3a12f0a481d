// MediaControllerTests.cpp
// Sound IDs, the music playlist and the stored switches, heard through the silent audio toolkit.
#include "game/media/MediaController.h"

#include "engine/core/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/AudioBank.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/NullAudioPlayer.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "game/media/MediaRepository.h"
#include "game/storage/PreferenceGameStorage.h"
#include "tests/game/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::AudioRequest;
using Engine::AudioRequestKind;
using VantorelLab::MediaController;
using VantorelLab::Sfx;

// Tests compare whole request lists with these constants, so an extra, missing or reordered
// request fails them as surely as a wrong one.
const AudioRequest PlayDefault{AudioRequestKind::Playlist, "Default"};
// Pause and resume carry an empty id, and equality covers it, so a request that named a playlist
// here would not match.
const AudioRequest Pause{AudioRequestKind::Pause, ""};
const AudioRequest Resume{AudioRequestKind::Resume, ""};

// The id is passed through untouched, so each test spells out the full sound name it expects,
// number included.
AudioRequest Sound(const std::string& id)
{
    return {AudioRequestKind::Sound, id};
}

// One run of the game: a headless application on the game's packed bank, over a data folder
// that outlives it so a second run sees the stored switches.
class GameRun final
{
public:
    // The folder belongs to the test and is only borrowed here. Two runs built one after the other
    // on the same folder share their stored switches, while a new folder stands for a fresh
    // install.
    explicit GameRun(const EngineTests::TempFolder& data) : _engine(data.Path(), WORDFRAME_GAME_ASSETS)
    {
        _application = std::make_unique<Engine::Application>();
        // The scene owns the component and this is a plain pointer to it, valid until the
        // destructor resets the application. No frame has run yet, so a test can still act before
        // the music starts.
        Controller = &_application->GetScene().CreateObject("Media").AddComponent<MediaController>();
    }
    ~GameRun()
    {
        _application->Quit(); // saves the store, as quitting the game does
        // Destroyed explicitly after quitting, while the engine set-up in `_engine` is still in
        // place.
        _application.reset();
    }

    Engine::NullAudioPlayer& Player()
    {
        // The cast is to a reference, so a run with another kind of player throws std::bad_cast
        // here instead of giving a test an empty request list.
        return dynamic_cast<Engine::NullAudioPlayer&>(_application->GetService<Engine::Audio>().Player());
    }
    const std::vector<AudioRequest>& Requests() { return Player().Requests(); }
    void RunFrame() { _application->RunFrames(1); }

    MediaController* Controller;

private:
    // Declared before the application so that it is built first and destroyed last; the
    // application is created on the data and asset folders set up here.
    GameTests::HeadlessEngine _engine;
    std::unique_ptr<Engine::Application> _application;
};

TEST(MediaController, FreshInstallHasBothSwitchesOnAndStartsTheDefaultPlaylist)
{
    const EngineTests::TempFolder data;
    GameRun run(data);
    EXPECT_TRUE(run.Controller->IsSoundOn());
    EXPECT_TRUE(run.Controller->IsMusicOn());
    EXPECT_TRUE(run.Requests().empty()); // the music waits for the first frame
    run.RunFrame();
    EXPECT_EQ(run.Requests(), std::vector<AudioRequest>{PlayDefault});
    // The component added to the scene is the one other code reaches through the static accessor.
    EXPECT_EQ(MediaController::Instance(), run.Controller);
}

TEST(MediaController, SoundIdsAreTheNamesWithTheSequenceNumberAppended)
{
    const EngineTests::TempFolder data;
    GameRun run(data);
    // The number is appended without a separator, so GoodWord with 3 gives "GoodWord3". Without a
    // number the bare name is used, and a value outside the enum, such as 99, falls back to its
    // digits.
    const struct
    {
        Sfx sfx;
        std::optional<int32_t> sequenceNumber;
        std::string id;
    } cases[] = {{Sfx::GoodWord, 3, "GoodWord3"},
                 {Sfx::GoodWord, 1, "GoodWord1"},
                 {Sfx::Back, std::nullopt, "Back"},
                 {Sfx::RevealLetterHint, std::nullopt, "RevealLetterHint"},
                 {static_cast<Sfx>(99), std::nullopt, "99"}};
    for (const auto& c : cases)
    {
        // Cleared for every row, because the comparison below is with a list holding just that
        // row's request.
        run.Player().ClearRequests();
        run.Controller->PlaySound(c.sfx, c.sequenceNumber);
        EXPECT_EQ(run.Requests(), std::vector<AudioRequest>{Sound(c.id)}) << c.id;
    }
}

TEST(MediaController, ThePackedBankKnowsEverySoundTheGameRequests)
{
    // Loads the bank from the shipped assets and puts the root back at once, before any assertion
    // can leave the test early, so later tests don't inherit it.
    const auto json = [] {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        auto loaded = Engine::Resources::LoadJson(Engine::AudioBank::ResourcePath);
        Engine::Resources::SetRoot("");
        return loaded;
    }();
    // Stops here when the bank failed to load, since the next line dereferences it.
    ASSERT_TRUE(json);
    const Engine::AudioBank bank = Engine::AudioBank::FromJson(*json);
    EXPECT_TRUE(bank.Playlists.contains(MediaController::MusicPlaylistName));
    // Walks the numeric values from 0 up to RevealLetterHint, so the loop relies on that being the
    // highest value. A sound with a higher value needs this bound moved to be checked.
    for (int32_t value = 0; value <= static_cast<int32_t>(Sfx::RevealLetterHint); ++value)
    {
        const Sfx sfx = static_cast<Sfx>(value);
        // GoodWord is requested with a number, so the bank has to hold GoodWord1 to GoodWord4; the
        // bare name is not looked up.
        if (sfx == Sfx::GoodWord)
            for (int variant = 1; variant <= 4; ++variant)
                EXPECT_TRUE(bank.Sounds.contains(ToString(sfx) + std::to_string(variant))) << variant;
        else
            EXPECT_TRUE(bank.Sounds.contains(ToString(sfx))) << ToString(sfx);
    }
}

TEST(MediaController, SoundOffRequestsNothingAndSwitchingOnTakesEffectWithTheNextRequest)
{
    const EngineTests::TempFolder data;
    GameRun run(data);
    // The toggle returns the new state. A fresh install starts with sound on, so the first call
    // answers false.
    EXPECT_FALSE(run.Controller->ToggleSound());
    EXPECT_FALSE(run.Controller->IsSoundOn());
    run.Controller->PlaySound(Sfx::CommonTap);
    run.Controller->PlaySound(Sfx::GoodWord, 2);
    // No frame has run, so the list holds no playlist request either and can be expected to be
    // wholly empty.
    EXPECT_TRUE(run.Requests().empty());

    EXPECT_TRUE(run.Controller->ToggleSound());
    run.Controller->PlaySound(Sfx::CommonTap);
    // The two sounds asked for while the switch was off are dropped, not queued: only the tap
    // after switching on is heard.
    EXPECT_EQ(run.Requests(), std::vector<AudioRequest>{Sound("CommonTap")});
}

TEST(MediaController, MusicOffThenOnResumesThePausedPlaylistWithoutFades)
{
    const EngineTests::TempFolder data;
    GameRun run(data);
    // The playlist has to be playing before the switch goes off, or switching on again would start
    // it instead of resuming it.
    run.RunFrame();
    EXPECT_FALSE(run.Controller->ToggleMusic());
    EXPECT_TRUE(run.Controller->ToggleMusic());
    EXPECT_EQ(run.Requests(), (std::vector<AudioRequest>{PlayDefault, Pause, Resume}));
}

TEST(MediaController, SwitchesAreStoredAtOnceAndReadBackInTheNextRun)
{
    const EngineTests::TempFolder data;
    {
        // The inner scope ends the first run, and with it the save on quitting, before the second
        // one opens the same folder.
        GameRun run(data);
        run.Controller->ToggleSound();
        run.Controller->ToggleMusic();
        // Written straight through: another storage instance sees it before any save.
        const VantorelLab::MediaRepository other(std::make_unique<VantorelLab::PreferenceGameStorage>());
        EXPECT_FALSE(other.IsSoundOn());
        EXPECT_FALSE(other.IsMusicOn());
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Engine::Preferences::Current().GetInt(VantorelLab::MediaRepository::SoundOnKey, -1), 0);
    }
    GameRun next(data);
    EXPECT_FALSE(next.Controller->IsSoundOn());
    EXPECT_FALSE(next.Controller->IsMusicOn());
}

TEST(MediaController, MusicOffAtStartPlaysNothingUntilSwitchedOnThenStartsFromTheBeginning)
{
    const EngineTests::TempFolder data;
    {
        GameRun run(data);
        // Switched off before any frame has run, so the playlist never starts in this run; the
        // next run reads the stored switch.
        run.Controller->ToggleMusic();
    }
    GameRun next(data);
    // This is the frame on which the music would start if the switch were on.
    next.RunFrame();
    EXPECT_TRUE(next.Requests().empty());
    EXPECT_TRUE(next.Controller->ToggleMusic());
    // There is nothing paused to resume, so the request is a start of the playlist and not a
    // Resume.
    EXPECT_EQ(next.Requests(), std::vector<AudioRequest>{PlayDefault});
}

} // namespace
