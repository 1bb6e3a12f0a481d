// BotFloor.cpp
// The floor of the bot's run: for each level its photo decoded and uploaded, then as many frames as the bot
// draws for a level, each the photo, the boxes of a board and keyboard and their letters, drawn with SDL
// alone in the headless software renderer at the game's window size; the photo let go after the level.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

constexpr int Width = 450;
constexpr int Height = 800;
constexpr int PackedLevels = 40;
// About as many boxes, each with its letter, as the game screen shows: board, keyboard, hints, header.
constexpr int Boxes = 40;

std::string AssetPath(const std::string& name)
{
    char* base = SDL_GetBasePath();
    std::string path = std::string(base ? base : "./") + "assets/" + name;
    SDL_free(base);
    return path;
}

std::string PhotoPath(int level)
{
    if (level <= PackedLevels)
        return AssetPath("Levels/Photos/" + std::to_string(level) + ".jpg");
    return std::string(WORDFRAME_SOURCE_DIR) + "/content-src/levels/photos/" + std::to_string(level) + ".jpg";
}

class FloorBot
{
public:
    FloorBot()
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        _window = SDL_CreateWindow("Floor", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        _font = TTF_OpenFont(AssetPath("Fonts/DejaVuSans.ttf").c_str(), 28);
        for (int i = 0; i < Boxes; ++i)
        {
            const char letter[2] = {static_cast<char>('A' + i % 26), 0};
            SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, letter, {20, 20, 20, 255});
            _letters.push_back(SDL_CreateTextureFromSurface(_renderer, surface));
            SDL_FreeSurface(surface);
        }
    }
    ~FloorBot()
    {
        for (SDL_Texture* letter : _letters)
            SDL_DestroyTexture(letter);
        TTF_CloseFont(_font);
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        TTF_Quit();
        SDL_Quit();
    }
    FloorBot(const FloorBot&) = delete;
    FloorBot& operator=(const FloorBot&) = delete;

    bool Ready() const { return _renderer && _font && _letters.size() == Boxes; }

    void PlayLevel(int level, int frames)
    {
        SDL_Texture* photo = IMG_LoadTexture(_renderer, PhotoPath(level).c_str());
        for (int frame = 0; frame < frames; ++frame)
            Draw(photo);
        SDL_DestroyTexture(photo);
    }

private:
    void Draw(SDL_Texture* photo)
    {
        SDL_SetRenderDrawColor(_renderer, 28, 32, 44, 255);
        SDL_RenderClear(_renderer);
        const SDL_Rect photoArea{30, 65, 390, 250};
        SDL_RenderCopy(_renderer, photo, nullptr, &photoArea);
        SDL_SetRenderDrawColor(_renderer, 235, 235, 240, 255);
        for (int i = 0; i < Boxes; ++i)
        {
            const SDL_Rect box{40 + (i % 8) * 48, 330 + (i / 8) * 90, 44, 44};
            SDL_RenderFillRect(_renderer, &box);
            const SDL_Rect letter{box.x + 12, box.y + 6, 20, 32};
            SDL_RenderCopy(_renderer, _letters[static_cast<size_t>(i)], nullptr, &letter);
        }
        SDL_RenderPresent(_renderer);
    }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    TTF_Font* _font = nullptr;
    std::vector<SDL_Texture*> _letters;
};

// BotRun/LEVELS/FRAMES: LEVELS levels of FRAMES frames each (the bot's frames a level, as its run reports).
void BotRun(benchmark::State& state)
{
    const auto levels = static_cast<int>(state.range(0));
    const auto frames = static_cast<int>(state.range(1));
    FloorBot bot;
    if (!bot.Ready())
    {
        state.SkipWithError("no headless renderer or font");
        return;
    }
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int level = 1; level <= levels; ++level)
            bot.PlayLevel(level, frames);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["ms_per_level"] = seconds * 1000 / levels;
    }
}

} // namespace

BENCHMARK(BotRun)->Args({50, 191})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
