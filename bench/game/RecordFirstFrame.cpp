// RecordFirstFrame.cpp
// Not a benchmark: starts the game as `wordframe --headless` does on a fresh data folder, runs its first
// frame and records what it draws (see bench/support/RecordedFrame.h) into FOLDER, with the game's own
// picture of it, for bench/floor/first_frame_floor to draw the same frame.
#include "bench/support/RecordedFrame.h"
#include "engine/sdl/SdlShell.h"
#include "game/scene/GameScene.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        fmt::print(stderr, "usage: record_first_frame FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / fmt::format("wordframe-first-frame-{}", getpid());
    Engine::EngineSettings settings;
    settings.Headless = true;
    settings.DataDir = data.string();
    int status = 1;
    if (auto shell = Engine::SdlShell::Create(settings))
    {
        Engine::Application& application = shell->GetApplication();
        VantorelLab::BuildGameScene(application.GetScene());
        application.RunFrames(1);
        Bench::FrameRecorder(application, argv[1]).Write(settings.Width, settings.Height);
        status = shell->SaveFrame((fs::path(argv[1]) / "project.png").string()) ? 0 : 1;
    }
    fs::remove_all(data);
    return status;
}
