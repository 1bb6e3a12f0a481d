// script.cpp
// Fuzz target: a script for the game's scripted runs, read and checked against the game's commands as
// a run does before its first line.
#include "engine/platform/Script.h"
#include "engine/platform/EngineSettings.h"
#include "engine/sdl/ScriptRunner.h"
#include "fuzz/support/Fields.h"
#include "game/scene/GameScript.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void Fail(const char* what, size_t line)
{
    std::fprintf(stderr, "%s at line %zu\n", what, line);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The runner starts no game until it runs: here it only holds the commands.
    static const Engine::ScriptRunner runner(Engine::EngineSettings{}, VantorelLab::ScriptedWordframe());
    try
    {
        const std::vector<Engine::ScriptLine> lines = Engine::ReadScript(Fuzz::Text(data, size));
        Engine::CheckScript(lines, runner.Commands());
        const std::vector<size_t> ends = Engine::MatchScriptRepeats(lines);
        size_t depth = 0;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (lines[i].Words.empty() || (i > 0 && lines[i].Number <= lines[i - 1].Number))
                Fail("a line without words or out of order", i);
            if (lines[i].Command() == "repeat")
            {
                if (ends[i] <= i || lines[ends[i]].Command() != "end")
                    Fail("a repeat matched to no end after it", i);
                if (++depth > Engine::MaxRepeatDepth)
                    Fail("repeats nested deeper than the limit", i);
            }
            else if (lines[i].Command() == "end")
                --depth;
        }
    }
    catch (const Engine::ScriptError&)
    {
        // A refused script: what every fault of a script must come to.
    }
    return 0;
}
