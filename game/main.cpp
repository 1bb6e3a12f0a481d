// main.cpp
// The game's executable: the desktop options, the shell (a window or headless), the game's scene, the frame
// loop.
#include "engine/sdl/SdlMain.h"
#include "engine/sdl/SdlShell.h"
#include "game/scene/GameScene.h"

int main(int argc, char* argv[])
{
    auto shell = Engine::SdlShell::FromCommandLine(argc, argv);
    if (!shell)
        return 1;
    VantorelLab::BuildGameScene(shell->GetApplication().GetScene());
    shell->Run();
    return 0;
}
