// FrameFloor.cpp
// The floor of the matched frame: the same photo, rectangles, 9-sliced tiles and texts drawn with SDL
// alone, each picture uploaded the way SDL's own loaders upload it, in the headless software renderer.
#include "bench/floor/FloorAssets.h"
#include "bench/support/MatchedFrame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace Matched = Bench::Matched;

using Floor::AssetPath;

// Draws the matched frame through plain SDL calls, as a lower bound to hold the engine's renderer
// against. Constructing the frame does all loading, text rendering and uploading, so the timed
// loop only fills, copies and presents. Both the texts and the boxes come from the shared
// matched-frame functions, which keeps the two programs drawing the same layout. Readiness has to
// be checked before the first draw.
struct Text
{
    SDL_Texture* Texture;
    SDL_Rect Target;
};

class FloorFrame
{
public:
    FloorFrame(int width, int height) : _width(width), _height(height)
    {
        // The hint has to precede SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        _window = SDL_CreateWindow("Floor", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        _photo = IMG_LoadTexture(_renderer, AssetPath(std::string(Matched::Photo) + ".jpg").c_str());
        _tile = IMG_LoadTexture(_renderer, AssetPath(std::string(Matched::Tile) + ".png").c_str());
        // DrawSliced measures the right and bottom cuts back from these sizes.
        SDL_QueryTexture(_tile, nullptr, nullptr, &_tileWidth, &_tileHeight);
        const auto border =
            nlohmann::json::parse(std::ifstream(AssetPath(std::string(Matched::Tile) + ".border.json")));
        _border = {border["Left"].get<int>(), border["Top"].get<int>(), border["Right"].get<int>(),
                   border["Bottom"].get<int>()};
        TTF_Font* font = TTF_OpenFont(AssetPath(Matched::Font).c_str(), Matched::FontSize(height));
        for (int row = 0; row < Matched::Rows; ++row)
        {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, Matched::Text(row).c_str(), {255, 255, 255, 255});
            const Matched::Box box = Matched::TextBox(row, width, height);
            // Only the box's corner is used; width and height come from the surface, so the text
            // is copied unscaled. They must be read before the surface is freed.
            _texts.push_back(
                {SDL_CreateTextureFromSurface(_renderer, surface), {box.x, box.y, surface->w, surface->h}});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
    }
    ~FloorFrame()
    {
        // Textures belong to the renderer and go before it, the renderer before its window, and
        // the libraries last.
        for (const Text& text : _texts)
            SDL_DestroyTexture(text.Texture);
        SDL_DestroyTexture(_tile);
        SDL_DestroyTexture(_photo);
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        TTF_Quit();
        SDL_Quit();
    }
    // A copy would hold the same raw pointers and destroy them a second time.
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    // Loading a texture without a renderer gives null too, so a failed window or renderer also
    // shows up here.
    bool Ready() const { return _photo && _tile && _texts.size() == Matched::Rows; }

    void Draw()
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _photo, nullptr, nullptr);
        const auto [r, g, b, a] = Matched::Fill;
        // Set once for all rows: copying textures leaves the draw colour alone.
        SDL_SetRenderDrawColor(_renderer, r, g, b, a);
        for (int row = 0; row < Matched::Rows; ++row)
        {
            const Matched::Box fill = Matched::Rectangle(row, _width, _height);
            const SDL_Rect rect{fill.x, fill.y, fill.w, fill.h};
            SDL_RenderFillRect(_renderer, &rect);
            DrawSliced(Matched::TileBox(row, _width, _height));
            SDL_RenderCopy(_renderer, _texts[static_cast<size_t>(row)].Texture, nullptr,
                           &_texts[static_cast<size_t>(row)].Target);
        }
        SDL_RenderPresent(_renderer);
    }

private:
    /** The tile's nine pieces over `box`, its border scaled down where the box is too small for it. */
    void DrawSliced(Matched::Box box)
    {
        // One factor serves both axes, so the corners keep their shape. With a border of 16 on
        // every side, a box of 24 × 100 gives min(1, 24/32, 100/32) = 0.75, and edges 12 wide.
        const float fit =
            std::min({1.0f, static_cast<float>(box.w) / static_cast<float>(_border.x + _border.w),
                      static_cast<float>(box.h) / static_cast<float>(_border.y + _border.h)});
        // Index 0 holds the x cuts and index 1 the y cuts; four cuts bound three pieces. A tile 64
        // wide with borders of 16 is cut at 0, 16, 48 and 64.
        const int from[2][4] = {{0, _border.x, _tileWidth - _border.w, _tileWidth},
                                {0, _border.y, _tileHeight - _border.h, _tileHeight}};
        // The same cuts in the box: x = 10, w = 100 and borders of 16 at full size give 10, 26, 94
        // and 110.
        const int to[2][4] = {
            {box.x, box.x + static_cast<int>(static_cast<float>(_border.x) * fit),
             box.x + box.w - static_cast<int>(static_cast<float>(_border.w) * fit), box.x + box.w},
            {box.y, box.y + static_cast<int>(static_cast<float>(_border.y) * fit),
             box.y + box.h - static_cast<int>(static_cast<float>(_border.h) * fit), box.y + box.h}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
            {
                const SDL_Rect source{from[0][column], from[1][row], from[0][column + 1] - from[0][column],
                                      from[1][row + 1] - from[1][row]};
                const SDL_Rect target{to[0][column], to[1][row], to[0][column + 1] - to[0][column],
                                      to[1][row + 1] - to[1][row]};
                // A box too small for the border has no middle left: 24 wide at 0.75 is cut at 0,
                // 12, 12 and 24, so the centre column is skipped.
                if (target.w > 0 && target.h > 0)
                    SDL_RenderCopy(_renderer, _tile, &source, &target);
            }
    }

    // Kept because Draw works out the boxes from the frame size again for each row.
    int _width;
    int _height;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _photo = nullptr;
    SDL_Texture* _tile = nullptr;
    int _tileWidth = 0;
    int _tileHeight = 0;
    SDL_Rect _border{}; // left, top, right, bottom
    // Text has no destructor of its own, so the textures are released by FloorFrame's.
    std::vector<Text> _texts;
};

void MatchedFrame(benchmark::State& state)
{
    FloorFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!frame.Ready())
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state)
        frame.Draw();
}
// Name and sizes equal those of the engine's own MatchedFrame benchmark, so the two results can be
// compared directly; change them together.
BENCHMARK(MatchedFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
