// main.cpp
// The tile maker's command line: writes the game's rounded tiles into an assets folder.
#include "tools/support/CommandLine.h"
#include "tools/tiles/Tiles.h"

#include <string>
#include <string_view>

namespace
{

constexpr std::string_view Usage = R"(usage: maketiles [ASSETS]
Writes the rounded 9-slice tiles of the boxes and keys, each a PNG with
its border sidecar, under ASSETS (default assets).
)";

} // namespace

int main(int argc, char** argv)
{
    std::string assets = "assets";
    CLI::App app;
    app.add_option("assets", assets);
    if (const auto exitCode = Tools::ParseCommandLine(app, "maketiles: bad argument", Usage, argc, argv))
        return *exitCode;
    return Tiles::WriteAll(assets) ? 0 : 1;
}
