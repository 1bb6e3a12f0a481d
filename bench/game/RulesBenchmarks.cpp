// RulesBenchmarks.cpp
// One tap on a key of a 6-word level, whole levels solved by taps, the catalogue's start-up with 300
// packed and up to 100,000 downloaded levels, and the time and heap of registering the downloaded ones
// alone, beside bench/floor's catalogue of plain structs.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "game/content/LevelRepository.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/scene/EngineStartup.h"
#include "game/scene/GameScene.h"
#include "tests/game/support/HeadlessEnvironment.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

namespace
{

using VantorelLab::GameController;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::LevelData;
using VantorelLab::Word;

const std::string SixWords = R"({"number": 7, "languages": [{"code": "en", "words": [
    {"value": "SEA", "letters": "SEAZQ"}, {"value": "SKY", "letters": "SKYWQ"},
    {"value": "SUN", "letters": "SUNQX"}, {"value": "SAND", "letters": "SANDJQ"},
    {"value": "WAVE", "letters": "WAVEXQ"}, {"value": "SHELL", "letters": "SHELLKQ"}]}]})";

// The game's controllers as the scene builder makes them, without the interface, over a temporary
// data folder and the game's assets, with no letters revealed in advance: the rules a tap reaches.
class RulesScene final
{
public:
    RulesScene()
    {
        VantorelLab::GameSettings settings;
        settings.OnboardingRevealedLettersPerWordMax = 0;
        settings.OnboardingRevealedLettersPerWordMin = 0;
        settings.RevealedLettersPerWordMax = 0;
        Game =
            VantorelLab::BuildGameScene(_application.GetScene(), {.Game = settings, .Interface = false}).Game;
        RunFrame();
        // Without the interface every tap warns that there is none: a line a tap, which is not the tap's
        // cost.
        Engine::Log::Logger().set_level(spdlog::level::err);
    }
    ~RulesScene() { Engine::Log::Logger().set_level(spdlog::level::info); }
    RulesScene(const RulesScene&) = delete;
    RulesScene& operator=(const RulesScene&) = delete;

    /** A fresh level of `text` (6 words unless told), played. */
    std::unique_ptr<Level> Play(const std::string& text = SixWords)
    {
        auto level = std::make_unique<Level>(LevelData::FromResources(text));
        Game->PlayLevel(level.get());
        return level;
    }
    void RunFrame() { _application.RunFrames(1); }

    GameController* Game = nullptr;

private:
    // Set up before the application, which reads them.
    GameTests::HeadlessEnvironment _environment;
    Engine::Application _application;
};

KeyboardLetter& KeyFor(Word& word, char16_t letter)
{
    for (KeyboardLetter& key : word.KeyboardLetters)
        if (key.Value[0] == letter && key.PutIndex < 0 && !key.HintUsed)
            return key;
    throw std::logic_error("no free key");
}

// A tap that places a letter in the first word (redraw request and word check included); the
// letter is then lifted straight back so that every tap finds the same board.
void TapOneKey(benchmark::State& state)
{
    RulesScene scene;
    const auto level = scene.Play();
    Word& word = *level->GetSelectedWord();
    KeyboardLetter& key = KeyFor(word, word.Value[0]);
    for (auto _ : state)
    {
        scene.Game->OnKeyboardLetterClick(key);
        benchmark::DoNotOptimize(key.PutIndex);
        key.PutIndex = -1;
    }
}
BENCHMARK(TapOneKey);

// A level of `count` distinct four-letter words, each with one decoy key.
std::string LevelOfWords(int count)
{
    std::string words;
    for (int i = 0; i < count; ++i)
    {
        const std::string value{'S', static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26),
                                'T'};
        words += fmt::format(R"({}{{"value": "{}", "letters": "{}Q"}})", i ? ", " : "", value, value);
    }
    return fmt::format(R"({{"number": 7, "languages": [{{"code": "en", "words": [{}]}}]}})", words);
}

// Every letter of a level tapped in board order, from the first tap to its completion: the 6-word
// level, and levels of 14 and 192 words, whose time per word should not grow with the board.
void SolveLevelByTaps(benchmark::State& state)
{
    RulesScene scene;
    const std::string text = state.range(0) == 6 ? SixWords : LevelOfWords(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto level = scene.Play(text);
        state.ResumeTiming();
        for (Word& word : level->CurrentProgress()->Words)
            while (word.GetCurrentLetterIndex() >= 0)
                scene.Game->OnKeyboardLetterClick(
                    KeyFor(word, word.Value[static_cast<size_t>(word.GetCurrentLetterIndex())]));
        state.PauseTiming();
        if (scene.Game->CompletedLevelInfo.CompletedLevel != level.get())
            state.SkipWithError("the level was not completed");
        scene.Game->CurrentLevel = scene.Game->CurrentCommonLevel = nullptr;
        scene.Game->CompletedLevelInfo = {};
        scene.RunFrame();
        state.ResumeTiming();
    }
    state.counters["per_word"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolveLevelByTaps)->Arg(6)->Arg(14)->Arg(192);

// 300 packed level texts, as the build packs them, in a folder of their own.
class PackedLevels final
{
public:
    PackedLevels()
    {
        std::filesystem::create_directories(_folder / "Levels");
        std::ofstream index(_folder / Engine::Resources::IndexFileName);
        for (int n = 1; n <= 300; ++n)
        {
            std::string text = SixWords;
            text.replace(text.find("7"), 1, std::to_string(n));
            std::ofstream(_folder / fmt::format("Levels/{0}.json", n)) << text;
            index << "Levels/" << n << ".json\n";
        }
    }
    const std::string& Path() const { return _folder.Path(); }

private:
    EngineTests::TempFolder _folder;
};

// The catalogue at start: the packed levels read, then the downloaded ones registered up to the
// stored maximum. The data folder holds no downloaded file at all: reading one would log an error.
void InitializeCatalogue(benchmark::State& state)
{
    static const PackedLevels packed;
    const EngineTests::TempFolder data;
    Engine::EngineSettings settings;
    settings.DataDir = data.Path();
    settings.AssetsDir = packed.Path();
    const VantorelLab::EngineStartup startup(std::move(settings));
    const Engine::LogCapture log;
    const auto downloaded = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
    {
        VantorelLab::LevelRepository repository;
        repository.Initialize();
        repository.LoadDownloadedCommonLevels(300 + downloaded);
        benchmark::DoNotOptimize(repository.GetTotalNumberOfLevels());
        state.PauseTiming();
        if (repository.GetTotalNumberOfLevels() != 300 + downloaded)
            state.SkipWithError("the catalogue is short");
        state.ResumeTiming();
    }
    state.counters["levels"] = 300 + downloaded;
    state.counters["files_read_errors"] = log.CountAt(Engine::LogLevel::Error);
}
BENCHMARK(InitializeCatalogue)->Arg(0)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The heap in use, in bytes (glibc's count of allocated chunks).
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// Downloaded levels registered into an empty catalogue up to the stored maximum, and the heap they keep:
// what the floor's catalogue of plain structs does and keeps.
void RegisterDownloadedLevels(benchmark::State& state)
{
    const EngineTests::TempFolder packed;
    const EngineTests::TempFolder data;
    Engine::Resources::SetRoot(packed.Path());
    Engine::PersistentData::SetPath(data.Path());
    const Engine::LogCapture log;
    const auto downloaded = static_cast<int32_t>(state.range(0));
    double kept = 0;
    for (auto _ : state)
    {
        const double before = HeapInUse();
        auto repository = std::make_unique<VantorelLab::LevelRepository>();
        repository->LoadDownloadedCommonLevels(downloaded);
        benchmark::DoNotOptimize(repository->GetTotalNumberOfLevels());
        state.PauseTiming();
        kept = HeapInUse() - before;
        if (repository->GetTotalNumberOfLevels() != downloaded)
            state.SkipWithError("the catalogue is short");
        repository.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = kept / 1e6;
    state.counters["bytes_per_level"] = kept / static_cast<double>(downloaded);
    Engine::Resources::SetRoot("");
    Engine::PersistentData::SetPath("");
}
BENCHMARK(RegisterDownloadedLevels)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
