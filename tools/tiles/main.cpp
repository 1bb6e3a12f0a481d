// main.cpp
// The tile maker's command line: writes the game's rounded tiles into an assets folder.
#include "tools/tiles/Tiles.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help"))
    {
        std::puts("usage: maketiles [ASSETS]\nWrites the rounded 9-slice tiles of the boxes and keys, each a "
                  "PNG with\n"
                  "its border sidecar, under ASSETS (default assets).");
        return argc == 2 ? 0 : 2;
    }
    return Tiles::WriteAll(argc == 2 ? argv[1] : "assets") ? 0 : 1;
}
