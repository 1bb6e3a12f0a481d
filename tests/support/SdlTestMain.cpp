// SdlTestMain.cpp
// The entry point of the test executables that link engine/sdl: its back-ends, then the tests.
#include "engine/sdl/SdlBackends.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Engine::SdlBackends::Install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
