// GameScreenFloor.cpp
// The floor of the game screen's frame: the frame the project's benchmark recorded (see
// bench/support/RecordedFrame.h) drawn with SDL alone in the headless software renderer, each picture
// uploaded by SDL's own loader, each text rasterised once, every piece placed before the first frame.
#include "bench/floor/FloorAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Floor::AssetPath;

/** One copy or fill of the frame, ready to draw. */
struct Piece
{
    // Not owned by the piece: RecordedFrame keeps the texture in _textures and destroys it, so
    // pieces can be copied and several can share one texture.
    SDL_Texture* Texture; // none: a fill
    SDL_Rect Source;
    SDL_FRect Target;
    SDL_Color Color;
    SDL_BlendMode Blend;
    std::optional<SDL_Rect> Clip;
};

// The array holds red, green, blue, alpha in that order.
SDL_Color ColorOf(const nlohmann::json& bytes)
{
    return {bytes[0].get<Uint8>(), bytes[1].get<Uint8>(), bytes[2].get<Uint8>(), bytes[3].get<Uint8>()};
}

// The array holds x, y, width, height in that order.
SDL_FRect FRectOf(const nlohmann::json& rect)
{
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

/** The four edges along one side of a sliced picture: start, after the head, before the tail, end. */
std::array<float, 4> Cuts(float start, float length, float head, float tail)
{
    // With start 10, length 100, head 20 and tail 30 the edges are 10, 30, 80 and 110. When head
    // and tail together exceed the length the two inner edges cross, and PlacePicture drops the
    // negative span between them.
    return {start, start + head, start + length - tail, start + length};
}

class RecordedFrame
{
public:
    explicit RecordedFrame(const std::filesystem::path& folder)
    {
        std::ifstream file(folder / "record.json");
        // Without a record nothing is created and _ready stays false, which GameScreenFrame checks
        // before it draws.
        if (!file)
            return;
        const auto record = nlohmann::json::parse(file);
        // The hint has to come before SDL_Init, which chooses the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        _window = SDL_CreateWindow("Floor", 0, 0, record["width"].get<int>(), record["height"].get<int>(),
                                   SDL_WINDOW_HIDDEN);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        // Pictures are loaded in the record's order before any draw is placed, because a draw
        // names its picture by its index in _textures.
        for (const auto& picture : record["pictures"])
            _textures.push_back(IMG_LoadTexture(_renderer, (folder / picture.get<std::string>()).c_str()));
        for (const auto& draw : record["draws"])
            Place(draw);
        _ready = _renderer && !_pieces.empty();
    }
    ~RecordedFrame()
    {
        // Textures go before the renderer that made them: destroying the renderer frees its
        // textures too, and the pointers here would then be dead. Fonts likewise have to be closed
        // before TTF_Quit.
        for (SDL_Texture* texture : _textures)
            SDL_DestroyTexture(texture);
        for (auto& [key, font] : _fonts)
            TTF_CloseFont(font);
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        TTF_Quit();
        SDL_Quit();
    }
    // The class owns raw SDL handles, and a copy would destroy them a second time.
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;

    bool Ready() const { return _ready; }

    void Draw()
    {
        // The renderer keeps its clip between frames, so a clip left by the last piece would cut
        // the first unclipped pieces of this one. Removing it also makes the false start of
        // `clipping` true.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        bool clipping = false;
        for (const Piece& piece : _pieces)
        {
            // A clipped piece sets its own rectangle, and the first unclipped piece after it
            // removes the clip. Further unclipped pieces make no clip call.
            if (piece.Clip || clipping)
                SDL_RenderSetClipRect(_renderer, piece.Clip ? &*piece.Clip : nullptr);
            clipping = piece.Clip.has_value();
            const auto [r, g, b, a] = piece.Color;
            if (!piece.Texture)
            {
                SDL_SetRenderDrawColor(_renderer, r, g, b, a);
                SDL_SetRenderDrawBlendMode(_renderer, piece.Blend);
                SDL_RenderFillRectF(_renderer, &piece.Target);
                continue;
            }
            // Colour, alpha and blend mode are kept by the texture, not by the copy. They are set
            // before every copy because another piece sharing the texture may have left other
            // values.
            SDL_SetTextureColorMod(piece.Texture, r, g, b);
            SDL_SetTextureAlphaMod(piece.Texture, a);
            SDL_SetTextureBlendMode(piece.Texture, piece.Blend);
            SDL_RenderCopyF(_renderer, piece.Texture, &piece.Source, &piece.Target);
        }
        SDL_RenderPresent(_renderer);
    }

    /** Saves the last frame as a PNG, for a person to compare with the project's. */
    void Save(const std::filesystem::path& path) const
    {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(_renderer, &width, &height);
        // The surface has the output's size and the same pixel format as the read below, so the
        // pixels land in it without a second conversion.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch);
        IMG_SavePNG(frame, path.c_str());
        SDL_FreeSurface(frame);
    }

private:
    void Place(const nlohmann::json& draw)
    {
        Piece piece{nullptr, {}, {}, ColorOf(draw["color"]), SDL_BLENDMODE_BLEND, std::nullopt};
        // Every draw must carry a clip key, null when it has no clip: operator[] on a const JSON
        // object must not be given a missing key.
        if (!draw["clip"].is_null())
            piece.Clip = SDL_Rect{draw["clip"][0], draw["clip"][1], draw["clip"][2], draw["clip"][3]};
        if (draw.contains("fill"))
        {
            piece.Target = FRectOf(draw["fill"]);
            // At alpha 255 blending would give the same pixels as overwriting, so an opaque fill
            // takes the cheaper mode.
            piece.Blend = piece.Color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            _pieces.push_back(piece);
        }
        else if (draw.contains("text"))
            PlaceText(draw, piece);
        else
            PlacePicture(draw, piece);
    }

    void PlaceText(const nlohmann::json& draw, Piece piece)
    {
        // The text is rasterised in white because Draw multiplies the texture by the piece's
        // colour, and white times a colour is that colour.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(
            Font(draw["font"], draw["size"]), draw["text"].get<std::string>().c_str(), {255, 255, 255, 255});
        if (!surface)
            return;
        piece.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
        // Text textures are appended behind the recorded pictures, so the picture indexes stay
        // valid, and the destructor frees both kinds.
        _textures.push_back(piece.Texture);
        piece.Source = {0, 0, surface->w, surface->h};
        piece.Target = {draw["at"][0], draw["at"][1], static_cast<float>(surface->w),
                        static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
        _pieces.push_back(piece);
    }

    void PlacePicture(const nlohmann::json& draw, Piece piece)
    {
        piece.Texture = _textures.at(draw["picture"].get<size_t>());
        // The loader leaves a texture's blend mode at none when the picture has no alpha. Only
        // such a picture drawn at alpha 255 is copied plainly; at alpha 128 it is blended. This
        // has to be read before the first Draw, which overwrites the texture's mode.
        SDL_BlendMode own = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(piece.Texture, &own);
        piece.Blend =
            own == SDL_BLENDMODE_NONE && piece.Color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const SDL_FRect source = FRectOf(draw["source"]), target = FRectOf(draw["target"]);
        if (!draw.contains("border"))
        {
            piece.Source = {Round(source.x), Round(source.y), Round(source.w), Round(source.h)};
            piece.Target = target;
            _pieces.push_back(piece);
            return;
        }
        const auto& border = draw["border"];
        const auto& drawn = draw["drawnBorder"];
        // Both border arrays run left, top, right, bottom. `border` measures the source and
        // `drawnBorder` the target, so corners can be drawn at another size than they have in the
        // picture.
        const auto sourceX = Cuts(source.x, source.w, border[0], border[2]);
        const auto sourceY = Cuts(source.y, source.h, border[1], border[3]);
        const auto targetX = Cuts(target.x, target.w, drawn[0], drawn[2]);
        const auto targetY = Cuts(target.y, target.h, drawn[1], drawn[3]);
        for (size_t row = 0; row < 3; ++row)
            for (size_t column = 0; column < 3; ++column)
            {
                // Edges are rounded first and sizes taken as their differences, so neighbouring
                // slices meet without a gap or overlap. Edges 0, 10.4 and 20.8 become 0, 10 and
                // 21, giving widths 10 and 11; rounding each width instead would end at 20.
                piece.Source = {Round(sourceX[column]), Round(sourceY[row]),
                                Round(sourceX[column + 1]) - Round(sourceX[column]),
                                Round(sourceY[row + 1]) - Round(sourceY[row])};
                const float left = std::round(targetX[column]), top = std::round(targetY[row]);
                piece.Target = {left, top, std::round(targetX[column + 1]) - left,
                                std::round(targetY[row + 1]) - top};
                // A border of 0 makes its row or column empty, and such slices are left out, so a
                // sliced picture adds at most nine pieces.
                if (piece.Source.w > 0 && piece.Source.h > 0 && piece.Target.w > 0 && piece.Target.h > 0)
                    _pieces.push_back(piece);
            }
    }

    // Halves round away from zero, as with the std::round used for the targets: 2.5 becomes 3.
    static int Round(float value) { return static_cast<int>(std::lround(value)); }

    TTF_Font* Font(const std::string& file, int size)
    {
        // The lookup inserts a null entry for a new file and size, and the reference lets the
        // opened font be stored in it. A failed open leaves null, so the next request tries again.
        TTF_Font*& font = _fonts[{file, size}];
        if (!font)
            font = TTF_OpenFont(AssetPath(file).c_str(), size);
        return font;
    }

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::vector<Piece> _pieces;
    bool _ready = false;
};

void GameScreenFrame(benchmark::State& state)
{
    // The arguments are width and height: 540 and 960 give the folder game-screen-540x960.
    const std::filesystem::path folder =
        std::filesystem::path(WORDFRAME_RECORDED_FRAMES) /
        ("game-screen-" + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    RecordedFrame frame(folder);
    if (!frame.Ready())
    {
        state.SkipWithError("no recorded game screen: game_views_screen_bench UnchangedFrame records it");
        return;
    }
    for (auto _ : state)
        frame.Draw();
    // Saved after the loop, so reading back and encoding the picture are not timed.
    frame.Save(folder / "floor.png");
}
BENCHMARK(GameScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
