// ShellTests.cpp
// The application shell: life-cycle and quit events reaching components through SDL's queue.
#include "engine/sdl/SdlShell.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/** Writes every life-cycle call it gets into a shared journal. */
class Recorder final : public Engine::Component
{
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnApplicationPause(bool paused) override { _journal.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { _journal.push_back("quit"); }

private:
    std::vector<std::string>& _journal;
};

class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::EngineSettings settings;
        settings.Headless = true;
        settings.Width = 90;
        settings.Height = 160;
        shell = Engine::SdlShell::Create(settings);
        ASSERT_NE(shell, nullptr);
        app().GetScene().CreateObject("Recorder").AddComponent<Recorder>(journal);
        app().SetSaveHandler([this] { journal.push_back("save"); });
        app().RunFrames(1);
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

    std::vector<std::string> journal;
    std::unique_ptr<Engine::SdlShell> shell;
};

TEST_F(ShellTest, BackgroundPausesAtOnceAndSavesOnce)
{
    Push(SDL_APP_WILLENTERBACKGROUND);
    // No frame runs: Android may give the process no time after this event.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "save"}));
    EXPECT_TRUE(shell->Paused());

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same pause, reported twice
    app().RunFrames(1);
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "save", "resume"}));
    EXPECT_FALSE(shell->Paused());
}

TEST_F(ShellTest, MinimisingPausesAndRestoringResumesInTheNextFrame)
{
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(journal.empty());
    app().RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "save"}));

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    app().RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "save", "resume"}));
}

TEST_F(ShellTest, ClosingTheWindowRunsTheQuitHandlersThenSavesAndEndsTheLoop)
{
    Push(SDL_QUIT);
    shell->Run(); // returns only because of the quit
    EXPECT_EQ(journal, (std::vector<std::string>{"quit", "save"}));
    EXPECT_TRUE(app().QuitRequested());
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

} // namespace
