// ShellTests.cpp
// The application shell: life-cycle and quit events reaching components through SDL's queue.
#include "engine/sdl/SdlShell.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

/**
 * Writes every life-cycle call it gets into a journal, and the count of them into the store, as
 * the game keeps its progress at pause and quit.
 */
class Recorder final : public Engine::Component
{
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnApplicationPause(bool paused) override { Record(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Record("quit"); }

private:
    void Record(std::string call)
    {
        _journal.push_back(std::move(call));
        Engine::Preferences::Current().SetInt("calls", static_cast<int32_t>(_journal.size()));
    }

    std::vector<std::string>& _journal;
};

class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        shell = EngineTests::HeadlessShell(dataFolder.Path(), 90, 160);
        ASSERT_NE(shell, nullptr);
        app().GetScene().CreateObject("Recorder").AddComponent<Recorder>(journal);
        app().RunFrames(1);
    }

    /** What a fresh look at the store's file finds: only what a save wrote. */
    int32_t SavedCalls() const
    {
        const Engine::SqlitePreferenceStore store(dataFolder / "preferences.sqlite");
        return store.GetInt("calls", 0);
    }

    Engine::Application& app() { return shell->GetApplication(); }

    static void Push(uint32_t type)
    {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    static void PushWindowEvent(uint8_t windowEvent)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }

    EngineTests::TempFolder dataFolder;
    std::vector<std::string> journal;
    std::unique_ptr<Engine::SdlShell> shell;
};

TEST_F(ShellTest, BackgroundPausesAndSavesAtOnce)
{
    Push(SDL_APP_WILLENTERBACKGROUND);
    // No frame runs: Android may give the process no time after this event.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(SavedCalls(), 1);
    EXPECT_TRUE(shell->Paused());

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same pause, reported twice
    app().RunFrames(1);
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(SavedCalls(), 1); // resuming saves nothing
    EXPECT_FALSE(shell->Paused());
}

TEST_F(ShellTest, MinimisingPausesAndRestoringResumesInTheNextFrame)
{
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(journal.empty());
    app().RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(SavedCalls(), 1);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    app().RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(ShellTest, ClosingTheWindowRunsTheQuitHandlersThenSavesTheStoreAndEndsTheLoop)
{
    Push(SDL_QUIT);
    shell->Run(); // returns only because of the quit
    EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(app().QuitRequested());
    shell.reset();
    EXPECT_EQ(SavedCalls(), 1);
}

TEST_F(ShellTest, ASignalQuitsAtTheNextFrameAsThePlayerWouldAndASecondOneEndsTheProcessAtOnce)
{
    // The child is forked, not started afresh: under an emulator (arm64 under qemu) a test cannot
    // exec itself.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int number : {SIGTERM, SIGINT})
    {
        // One arrives inside a frame: that frame ends, and the next one quits.
        EXPECT_EXIT(
            {
                app().AddFrameStep(Engine::FrameStage::Routines, [number, raised = false]() mutable {
                    if (!std::exchange(raised, true))
                        std::raise(number);
                });
                shell->Run();
                shell.reset();
                std::exit(journal == std::vector<std::string>{"quit"} && SavedCalls() == 1 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << number;
        // Two arrive before the frame loop has seen the first, as in a frame that never ends.
        EXPECT_EXIT(
            {
                std::raise(number);
                std::raise(number);
                std::exit(0);
            },
            testing::KilledBySignal(number), "")
            << number;
    }
}

TEST_F(ShellTest, TerminatingFromAnotherThreadRunsNoGameCodeThereAndQuitsAfterTheFrameUnderWay)
{
    const int64_t framesBefore = app().FramesRun();
    std::vector<std::string> journalOnReturn{"not sent"};
    app().AddFrameStep(Engine::FrameStage::Routines, [this, framesBefore, &journalOnReturn] {
        if (app().FramesRun() != framesBefore)
            return;
        // As Android's Java thread sends it, in the middle of a frame of the main thread.
        std::thread android([] { Push(SDL_APP_TERMINATING); });
        android.join();
        journalOnReturn = journal;
    });
    shell->Run();
    EXPECT_TRUE(journalOnReturn.empty()); // no handler ran on the sending thread
    EXPECT_EQ(app().FramesRun(), framesBefore + 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(SavedCalls(), 1);
}

TEST_F(ShellTest, HeadlessFramesTakeTheFixedStepAndMoveTheFakeClock)
{
    ASSERT_NE(app().GetFakeClock(), nullptr);
    const Engine::DateTime before = app().GetFakeClock()->LocalNow();
    app().AddFrameStep(Engine::FrameStage::Routines, [this] {
        if (Engine::Time::frameCount() == 31)
            app().RequestQuit();
    });
    shell->Run();
    EXPECT_EQ(Engine::Time::frameCount(), 31);
    EXPECT_NEAR((app().GetFakeClock()->LocalNow() - before).TotalSeconds(), 30.0 / 60.0, 1e-4);
}

/** The current wall-clock time in microseconds since the epoch, as the first frame's report counts it. */
long long MicrosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/** A headless shell that reports its first frame to `report` (a path below its data folder). */
class FirstFrameReportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(folder.Path(), 90, 160);
        settings.FirstFrameFile = report;
        shell = Engine::SdlShell::Create(settings);
        ASSERT_NE(shell, nullptr);
    }

    Engine::Application& app() { return shell->GetApplication(); }

    EngineTests::TempFolder folder;
    std::string report = folder / "first-frame";
    std::unique_ptr<Engine::SdlShell> shell;
};

TEST_F(FirstFrameReportTest, TheFirstPresentedFrameWritesItsTimeAndThePeakMemoryOnce)
{
    const long long before = MicrosecondsNow();
    app().RunFrames(1);
    const long long afterFirst = MicrosecondsNow();
    app().RunFrames(2);
    std::ifstream file(report);
    long long presented = 0, peakKilobytes = 0;
    file >> presented >> peakKilobytes;
    ASSERT_TRUE(file) << "no report of two numbers";
    EXPECT_GE(presented, before);
    EXPECT_LE(presented, afterFirst);
    EXPECT_GT(peakKilobytes, 1000); // a process with SDL's video running holds more than a megabyte
}

class UnwritableFirstFrameReportTest : public FirstFrameReportTest
{
protected:
    void SetUp() override
    {
        report = folder / "missing/first-frame";
        FirstFrameReportTest::SetUp();
    }
};

TEST_F(UnwritableFirstFrameReportTest, IsLoggedAndTheGameRunsOn)
{
    const Engine::LogCapture log;
    app().RunFrames(2);
    EXPECT_EQ(app().FramesRun(), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[SdlShell] The first frame's report cannot be written to " + report));
}

} // namespace
