// TestMain.cpp
// The entry point of every test executable.
#include "engine/sdl/SdlBackends.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
