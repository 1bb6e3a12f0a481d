// AudioTests.cpp
// The audio bank, the recording null player and the SDL2_mixer player under SDL's dummy driver.
#include "engine/platform/Audio.h"
#include "engine/platform/AudioBank.h"
#include "engine/platform/NullAudioPlayer.h"
#include "engine/sdl/SdlAudioPlayer.h"

#include "engine/core/LogCapture.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "tests/support/SavedVariable.h"
#include "tests/support/TempFolder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Engine::AudioRequest;
using Engine::AudioRequestKind;
using Engine::LogLevel;

// Exercises sound from the bank up to the application's audio service. The bank is parsed from
// JSON and handed to a player: the null one only records requests, while the SDL one is judged by
// SDL_mixer's global state. The service tests then check which player the application ends up with
// when there is a device, no device, no sound card or a headless run. Samples are consumed in real
// time but fades advance through Update, so some tests wait and others step by hand.
const std::string Root = WORDFRAME_AUDIO_TEST_ASSETS;

Engine::AudioBank TestBank()
{
    // Reads the bank straight from disk, so tests that use it need no resource root to be set.
    return Engine::AudioBank::FromJson(
        nlohmann::json::parse(*Engine::Files::ReadAllText(Root + "/Audio/bank.json")));
}

// The dummy driver consumes samples in real time; waits are bounded so a fault fails, not hangs.
bool WaitFor(
    const std::function<bool()>& condition, const std::function<void()>& eachStep = [] {})
{
    // A steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // The step comes before the check, so a condition on something the step records sees this
        // round's result.
        eachStep();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(AudioBankTest, ReadsSoundsAndPlaylistsAndLeavesOutWhatIsMalformed)
{
    Engine::LogCapture log;
    const Engine::AudioBank bank = TestBank();
    // Beep, Missing and Broken remain. The last two have a path and fail only when a player loads
    // them; Bad has no path and is left out here.
    EXPECT_EQ(bank.Sounds.size(), 3u);
    EXPECT_EQ(bank.Sounds.at("Beep"), "Audio/beep.wav");
    EXPECT_EQ(bank.Playlists.at("Default"),
              (std::vector<std::string>{"Audio/track-1.wav", "Audio/track-2.wav"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] The sound 'Bad' has no file path"));

    // Damage is contained piece by piece: an array for "sounds" gives no sounds, A loses only its
    // number, and B, not being a list, stays as an empty playlist.
    const Engine::AudioBank odd = Engine::AudioBank::FromJson(
        nlohmann::json::parse(R"({"sounds": [], "playlists": {"A": ["x.ogg", 1], "B": "y.ogg"}})"));
    EXPECT_TRUE(odd.Sounds.empty());
    EXPECT_EQ(odd.Playlists.at("A"), std::vector<std::string>{"x.ogg"});
    EXPECT_TRUE(odd.Playlists.at("B").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] The bank's \"sounds\" is not an object"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Audio] The playlist 'A' holds something other than track paths"));
    // Even a top level that is no object gives an empty bank and not an exception.
    EXPECT_TRUE(Engine::AudioBank::FromJson(nlohmann::json::parse("[1]")).Playlists.empty());
}

TEST(NullAudioPlayerTest, RecordsEveryRequestInOrder)
{
    Engine::NullAudioPlayer player(TestBank());
    player.PlaySound("Beep");
    player.PlayPlaylist("Nothing");
    // A playlist the bank does not know is recorded but does not count as playing.
    EXPECT_FALSE(player.IsPlaylistPlaying());
    player.PlayPlaylist("Default");
    EXPECT_TRUE(player.IsPlaylistPlaying());
    player.PauseMusic(0);
    EXPECT_TRUE(player.IsPlaylistPlaying()); // paused music can be resumed
    player.ResumeMusic(0.5f);
    player.PlaySound("GoodWord3");
    // Requests are kept whether or not the bank has the name: neither "Nothing" nor "GoodWord3" is
    // in it. Pause and resume carry their fade seconds in place of a name.
    EXPECT_EQ(player.Requests(), (std::vector<AudioRequest>{{AudioRequestKind::Sound, "Beep"},
                                                            {AudioRequestKind::Playlist, "Nothing"},
                                                            {AudioRequestKind::Playlist, "Default"},
                                                            {AudioRequestKind::Pause, "", 0},
                                                            {AudioRequestKind::Resume, "", 0.5f},
                                                            {AudioRequestKind::Sound, "GoodWord3"}}));
}

// A game without sound asks for a sound at every tap for hours: what is kept stays bounded.
TEST(NullAudioPlayerTest, KeepsTheLatestRequestsInOrderAndNoMore)
{
    Engine::NullAudioPlayer player(TestBank());
    // Far past the limit and not a multiple of it, so old requests must be dropped many times over
    // and the run ends between round numbers.
    constexpr size_t asked = 10 * Engine::NullAudioPlayer::MaxRequests + 3;
    for (size_t i = 0; i < asked; ++i)
        player.PlaySound(std::to_string(i));
    const std::vector<AudioRequest>& kept = player.Requests();
    ASSERT_LE(kept.size(), Engine::NullAudioPlayer::MaxRequests);
    // Anything from half the limit up to the limit will do, which leaves the player free to drop
    // old requests in blocks and not one by one.
    ASSERT_GE(kept.size(), Engine::NullAudioPlayer::MaxRequests / 2);
    // Each name is its own serial number, so the kept ones must run without a gap up to asked - 1;
    // a lost or misplaced request shows as a wrong number.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].Name, std::to_string(asked - kept.size() + i)) << i;
}

class SdlAudioPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string failure;
        const Engine::AudioBank bank = TestBank();
        // Drops the error the bank logs for Bad, so the tests can count only what opening the
        // player logs.
        log.Clear();
        player = Engine::SdlAudioPlayer::Open(bank, Root, failure);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the player
        // without checking it.
        ASSERT_NE(player, nullptr) << failure;
    }

    // Declared before the player and so destroyed after it: the capture is still there while the
    // player shuts down.
    Engine::LogCapture log;
    std::unique_ptr<Engine::SdlAudioPlayer> player;
};

TEST_F(SdlAudioPlayerTest, ASoundOccupiesAChannelUntilItsSamplesAreConsumed)
{
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Audio] Could not load the sound 'Missing' from 'Audio/missing.wav': "
                                      "Couldn't open " +
                                          Root + "/Audio/missing.wav"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[Audio] Could not load the sound 'Broken' from 'Audio/broken.wav': Unrecognized audio format"));

    // One line each for Missing and Broken: a sound that cannot be loaded does not keep the player
    // from opening.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
    player->PlaySound("Broken");
    player->PlaySound("Nothing");
    // With -1 the mixer counts the busy channels, so this shows that neither request took one.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Audio] No sound item 'Nothing'"));

    player->PlaySound("Beep");
    EXPECT_EQ(Mix_Playing(-1), 1);
    player->PlaySound("Beep");
    EXPECT_EQ(Mix_Playing(-1), 2); // sounds overlap
    EXPECT_TRUE(WaitFor([] { return Mix_Playing(-1) == 0; }));
}

TEST_F(SdlAudioPlayerTest, PauseAndResumeShowInTheMixersMusicState)
{
    EXPECT_FALSE(player->IsPlaylistPlaying());
    player->PauseMusic(0); // nothing to pause
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->PlayPlaylist("Default");
    EXPECT_TRUE(player->IsPlaylistPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(player->CurrentTrack(), 0u);

    player->PauseMusic(0);
    // A fade of zero seconds pauses at once, with no Update in between.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(player->IsPlaylistPlaying());
    player->Update(1.0f); // a paused playlist does not move on
    EXPECT_EQ(player->CurrentTrack(), 0u);
    player->ResumeMusic(0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // Passing -1 only reads the volume and leaves it as it is.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioPlayerTest, FadesMoveTheMusicVolumeIntoThePauseAndBackOut)
{
    player->PlayPlaylist("Default");
    player->PauseMusic(0.5f);
    player->Update(0.25f);
    // 0.25 of 0.5 seconds is half the fade, so the volume is at half. The music must still be
    // running here, as it is paused only once the volume reaches zero.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->Update(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 1);

    player->ResumeMusic(1.0f);
    // Resuming works the other way round: the music runs again at once and the volume climbs
    // afterwards.
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->Update(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // 0.5 + 0.6 goes past the one second of the fade; the volume must stop at its maximum.
    player->Update(0.6f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioPlayerTest, APlaylistPlaysItsTracksInOrderAndStartsOver)
{
    player->PlayPlaylist("Default");
    // Starts with the current track and grows only when the track changes, so 0, 1, 0 means both
    // tracks were played and the list began again.
    std::vector<size_t> tracks{*player->CurrentTrack()};
    const auto step = [&] {
        // Tracks move on inside Update, so it has to be called on every round of the wait; 0.005
        // matches the pause between rounds.
        player->Update(0.005f);
        if (player->CurrentTrack() != tracks.back())
            tracks.push_back(*player->CurrentTrack());
    };
    EXPECT_TRUE(WaitFor([&] { return tracks.size() == 3; }, step));
    EXPECT_EQ(tracks, (std::vector<size_t>{0, 1, 0}));

    player->PlayPlaylist("Default"); // from its start again
    EXPECT_EQ(player->CurrentTrack(), 0u);
}

TEST_F(SdlAudioPlayerTest, APlaylistWithNoPlayableTrackOrNoNameStopsNothingElse)
{
    player->PlayPlaylist("Nothing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Audio] No playlist 'Nothing'"));
    EXPECT_FALSE(player->IsPlaylistPlaying());
    // The bank knows this playlist but none of its tracks plays. The player gives up with an error
    // and does not go round the list forever, whereas an unknown name only earns a warning.
    player->PlayPlaylist("Silent");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] No track of the playlist plays; the music stops."));
    EXPECT_FALSE(player->IsPlaylistPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The application's audio over the packed test bank; each test may take the sound device away.
class AudioServiceTest : public testing::Test
{
protected:
    // The service finds its bank through Resources, so the root must be set before an application
    // asks for audio.
    void SetUp() override { Engine::Resources::SetRoot(Root); }
    void TearDown() override
    {
        Engine::Resources::SetRoot("");
        // Settings are shared by the whole process; without this the headless setting of one test
        // would carry over into the next.
        Engine::EngineSettings::Use({});
    }

    // SDL reads this variable when audio is initialised, so it must be set before a player is
    // opened. A driver name SDL does not know makes the opening fail.
    void TakeTheDeviceAway() { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }

private:
    const EngineTests::SavedVariable _driver{"SDL_AUDIODRIVER"};
};

TEST_F(AudioServiceTest, OpensTheDeviceAfterTheFirstFrameAndPlaysWhatWasAskedBefore)
{
    Engine::Application application;
    Engine::Audio& audio = application.GetService<Engine::Audio>();
    audio.Player().PlayPlaylist("Default");
    application.RunFrames(1);
    // After one frame the null player is still in place and holds the playlist request; the second
    // frame swaps in the real one, which takes the request over.
    EXPECT_NE(dynamic_cast<Engine::NullAudioPlayer*>(&audio.Player()), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    application.RunFrames(1);
    // The player must be fetched again here, because the one used before the swap was a different
    // object.
    Engine::IAudioPlayer& player = audio.Player();
    ASSERT_NE(dynamic_cast<Engine::SdlAudioPlayer*>(&player), nullptr);
    EXPECT_TRUE(player.IsPlaylistPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    player.PauseMusic(0.5f);
    // Half of the fade has passed, so the music is not paused yet.
    application.AdvanceSeconds(0.25);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    application.AdvanceSeconds(0.3); // past the fade's end, whatever the frames' rounding
    EXPECT_EQ(Mix_PausedMusic(), 1);
}

TEST_F(AudioServiceTest, NoAudioDeviceFallsBackToSilenceWithOneLine)
{
    TakeTheDeviceAway();
    std::string failure;
    // Opened directly first, to learn the failure text that the service's warning must quote
    // below.
    EXPECT_EQ(Engine::SdlAudioPlayer::Open(TestBank(), Root, failure), nullptr);
    EXPECT_FALSE(failure.empty());

    Engine::LogCapture log;
    Engine::Application application;
    Engine::Audio& audio = application.GetService<Engine::Audio>();
    audio.Player().PlayPlaylist("Default");
    application.RunFrames(2);
    auto* player = dynamic_cast<Engine::NullAudioPlayer*>(&audio.Player());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Audio] No audio device (" + failure + "); the game runs without sound."));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    // The fallback still reports the playlist as playing, so game code sees the same answer with
    // or without sound.
    EXPECT_TRUE(player->IsPlaylistPlaying());
    // More frames must not bring a second warning.
    application.RunFrames(2);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
}

TEST_F(AudioServiceTest, NoSoundCardOpensTheSilentOutputWithOneLine)
{
    std::error_code error;
    // The error_code forms keep a missing /dev/snd from throwing; the loop then simply ends. A pcm
    // entry is an ALSA playback or capture device, with which this case cannot be shown.
    for (std::filesystem::directory_iterator device("/dev/snd", error), end; !error && device != end;
         device.increment(error))
        if (device->path().filename().string().starts_with("pcm"))
            GTEST_SKIP() << "this machine has a sound card";
    const EngineTests::SavedVariable runtime("XDG_RUNTIME_DIR"), server("PULSE_SERVER");
    const EngineTests::TempFolder noServer;
    // Without a driver named, SDL chooses for itself. Clearing the server address and pointing the
    // runtime folder at an empty one keeps it from finding a running sound server.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", noServer.Path().c_str(), 1);

    Engine::LogCapture log;
    std::string failure;
    const auto player = Engine::SdlAudioPlayer::Open(TestBank(), Root, failure);
    ASSERT_NE(player, nullptr) << failure;
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[Audio] No sound card or sound server: the game plays silently."));
    // The test bank's broken sounds log their errors; the output itself gives that one line.
    EXPECT_EQ(log.CountAt(LogLevel::Info), 1);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
    // Unlike the case without a device, this gives a real SDL player on the dummy driver, so
    // samples are still consumed and playlists move on.
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(AudioServiceTest, HeadlessRunsAreSilentWithoutComplaint)
{
    Engine::EngineSettings settings;
    settings.Headless = true;
    Engine::EngineSettings::Use(settings);
    Engine::LogCapture log;
    Engine::Application application;
    EXPECT_NE(dynamic_cast<Engine::NullAudioPlayer*>(&application.GetService<Engine::Audio>().Player()),
              nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);

    // Paths are relative to the root, so "Audio/bank" is now looked for one folder too deep. The
    // service is still created and reports the missing bank as an error.
    Engine::Resources::SetRoot(Root + "/Audio"); // a root without a bank
    Engine::Application bankless;
    bankless.GetService<Engine::Audio>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Audio] No audio bank at 'Audio/bank'; nothing will play."));
}

} // namespace
