// LevelBenchmarks.cpp
// Parsing a level file, initialising a level from its saved record, and writing a level's save.
#include "engine/core/Application.h"
#include "engine/platform/Resources.h"
#include "game/level/Level.h"
#include "game/scene/GameScene.h"
#include "game/storage/GameSave.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using VantorelLab::GameSave;
using VantorelLab::Level;
using VantorelLab::LevelData;

// Shared by the parsing and saving benchmarks, so both measure a level of the same fourteen words.
const std::vector<std::string> FourteenWords = {"SUN",       "SKY",    "TREE",   "GRASS",  "RIVER",
                                                "STONE",     "CLOUD",  "BRIDGE", "FOREST", "MEADOW",
                                                "ICE-CREAM", "SUNSET", "HILL",   "LAKE"};

// A level as the content tools write it: the same words in three languages, each with two decoys.
std::string Contents(int number, const std::vector<std::string>& words)
{
    // The ordered JSON type keeps keys as inserted, so "number" is written before "languages" and
    // "code" before "words".
    nlohmann::ordered_json languages = nlohmann::ordered_json::array();
    for (const char* code : {"en", "es", "de"})
    {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        // The decoys are appended to the word itself: "SUN" gets the letters "SUNXQ".
        for (const std::string& word : words)
            items.push_back({{"value", word}, {"letters", word + "XQ"}});
        languages.push_back({{"code", code}, {"words", items}});
    }
    // The two-space indentation is part of the text, so it counts in the bytes that the parsing
    // benchmark reports.
    return nlohmann::ordered_json{{"number", number}, {"languages", languages}}.dump(2);
}

// The application with the game's controllers, as the scene builder makes them without the
// interface: a level reads the language and the settings.
class GameScene final
{
public:
    // The application member is already constructed when this body runs; the resource root is then
    // set before the scene is built.
    GameScene()
    {
        Engine::Resources::SetRoot(WORDFRAME_GAME_ASSETS);
        VantorelLab::BuildGameScene(
            _application.GetScene(),
            {.ForceLanguageCode = "en", .Game = VantorelLab::GameSettings{}, .Interface = false});
    }

private:
    Engine::Application _application;
};

void ParseFourteenWordLevel(benchmark::State& state)
{
    // Built once before the loop, so only parsing and freeing the result are timed.
    const std::string contents = Contents(12, FourteenWords);
    for (auto _ : state)
    {
        auto levelData = LevelData::FromResources(contents);
        benchmark::DoNotOptimize(levelData->LevelNumber());
    }
    // Total bytes over all iterations, from which the library derives a throughput beside the
    // time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contents.size()));
}
BENCHMARK(ParseFourteenWordLevel)->Unit(benchmark::kMicrosecond);

void InitializeSixWordLevelWithSavedRecord(benchmark::State& state)
{
    // Declared before the levels, so it is destroyed after them and the application outlives every
    // level here.
    const GameScene scene;
    const std::string contents = Contents(6, {"SUN", "SKY", "TREE", "GRASS", "RIVER", "ICE-CREAM"});
    Level played(LevelData::FromResources(contents));
    // Starts from a default save, so that there is progress to alter and save below.
    played.InitializeLevel(GameSave{});
    // Gives the words differing records: "SUN" and "SKY", three characters long, pass 0, and the
    // four longer ones pass 1.
    for (auto& word : played.CurrentProgress()->Words)
        word.RevealLetter(0, word.Value.size() > 3 ? 1 : 0);
    GameSave gameSave;
    gameSave.LastLevelSave = GameSave::GenerateLevelSave(played.CurrentProgress());
    for (auto _ : state)
    {
        // Parsing the contents is measured above; here it happens outside the timing.
        state.PauseTiming();
        // A new level each time, so no iteration initialises one that already has progress. It is
        // destroyed at the end of the loop body, after the timer resumes, so its destruction is
        // timed too.
        Level level(LevelData::FromResources(contents));
        benchmark::DoNotOptimize(level.Number());
        state.ResumeTiming();
        level.InitializeLevel(gameSave);
        benchmark::DoNotOptimize(level.GetSelectedWord());
    }
}
BENCHMARK(InitializeSixWordLevelWithSavedRecord)->Unit(benchmark::kMicrosecond);

void GenerateAndSerializeFourteenWordSave(benchmark::State& state)
{
    const GameScene scene;
    Level level(LevelData::FromResources(Contents(12, FourteenWords)));
    level.InitializeLevel(GameSave{});
    for (auto& word : level.CurrentProgress()->Words)
    {
        word.RevealLetter(1, 1);
        // The size is cast to signed before the subtraction, so an empty list would give -1
        // instead of wrapping round.
        word.RevealLetter(static_cast<int32_t>(word.KeyboardLetters.size()) - 1, -1);
    }
    size_t bytes = 0;
    for (auto _ : state)
    {
        // Building the record, converting it to JSON and writing the text are timed together; the
        // reveals above are done once, beforehand.
        const auto levelSave = GameSave::GenerateLevelSave(level.CurrentProgress());
        const std::string text = nlohmann::ordered_json(*levelSave).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // A plain counter, not a rate: the size of one save's compact text, taken from the last
    // iteration.
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(GenerateAndSerializeFourteenWordSave)->Unit(benchmark::kMicrosecond);

} // namespace
