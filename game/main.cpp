// main.cpp
// The game's executable: the desktop options, the shell (a window or headless), the game's scene, the frame
// loop; or a scripted run of the same game.
#include "engine/sdl/ScriptRunner.h"
#include "engine/sdl/SdlMain.h"
#include "engine/sdl/SdlShell.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameScript.h"

#include <cstdio>

namespace
{

int RunScripted(const Engine::EngineSettings& settings)
{
    Engine::ScriptRunner runner(settings, VantorelLab::ScriptedWordframe());
    return settings.ListNames ? runner.ListNames() : runner.Run(*settings.Script);
}

} // namespace

int main(int argc, char* argv[])
{
    const auto settings = Engine::SdlShell::ParseCommandLine(argc, argv);
    if (!settings)
        return 1;
    if (settings->Help)
    {
        std::puts(Engine::EngineSettings::Usage());
        return 0;
    }
    if (settings->Script || settings->ListNames)
        return RunScripted(*settings);
    auto shell = Engine::SdlShell::Create(*settings);
    if (!shell)
        return 1;
    VantorelLab::BuildGameScene(shell->GetApplication().GetScene());
    shell->Run();
    return 0;
}
