// StartFloor.cpp
// The minimal floor of the start-up: an SDL window, one JPEG decoded, the font opened and one frame
// presented, headless, or with --windowed in a shown window on the display's renderer, as the game's windowed
// start. With --first-frame-file FILE it reports its presented frame as the game does; ./run bench times it
// from its start to that frame beside the game's first presented frame.
#include "bench/floor/FirstFrameReport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

int main(int argc, char* argv[])
{
    const Floor::StartOptions options = Floor::ParseStartOptions(argc, argv);
    char* base = SDL_GetBasePath();
    const std::string assets = std::string(base ? base : "./") + "assets/";
    SDL_free(base);
    if (!options.Windowed)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("Floor", 0, 0, 540, 960, options.Windowed ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        options.Windowed ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* photo = IMG_LoadTexture(renderer, (assets + "Levels/Photos/1.jpg").c_str());
    TTF_Font* font = TTF_OpenFont((assets + "Fonts/DejaVuSans.ttf").c_str(), 24);
    if (!renderer || !photo || !font)
        return 1;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Level 1", {255, 255, 255, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, photo, nullptr, nullptr);
    SDL_RenderCopy(renderer, text, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    Floor::ReportFirstFrame(options.ReportFile);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
