// main.cpp
// The art maker's command line: writes the game's generated art into an assets folder.
#include "tools/support/CommandLine.h"
#include "tools/tiles/Tiles.h"

#include <string>
#include <string_view>

namespace
{

// Takes one optional folder name, lets Tiles::WriteAll fill that folder, and turns the outcome
// into the exit code, with RunTool catching whatever escapes.
constexpr std::string_view Usage = R"(usage: maketiles [ASSETS]
Writes the game's generated art under ASSETS (default assets): the 9-slice
frames of boxes, keys, buttons, panels and pills, each a PNG with its border
sidecar, and the coin, the backdrop's fade, the celebration's rays and
confetti, the sound and music switches and the main menu's placeholders, all in the
colours and radii of the game's theme (game/ui/Theme.h).
)";

int Run(int argc, char** argv)
{
    std::string assets = "assets";
    CLI::App app;
    app.add_option("assets", assets);
    // An empty result means carry on. A second folder name is left over after parsing, so it
    // counts as a bad argument and ends with 2.
    if (const auto exitCode = Tools::ParseCommandLine(app, "maketiles: bad argument", Usage, argc, argv))
        return *exitCode;
    return Tiles::WriteAll(assets) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return Tools::RunTool("maketiles", [&] { return Run(argc, argv); });
}
