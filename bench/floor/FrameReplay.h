// FrameReplay.h
// Draws frames that a project benchmark recorded (see bench/support/RecordedFrame.h) with SDL alone: the
// floors' screen (SDL's video, a window, a renderer and the fonts they open) and a recorded frame on it,
// each picture uploaded once (a JPEG decoded by libjpeg at the size it is drawn, as the game's photos are,
// the others by SDL's own loader), each text rasterised once, every piece placed before its first draw.
#pragma once

#include "bench/floor/FloorAssets.h"
#include "bench/floor/JpegTexture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Floor
{

/** A record's "record.json" (or another file of its folder), or null when the folder has none. */
inline nlohmann::json ReadRecord(const std::filesystem::path& folder, const std::string& name = "record.json")
{
    std::ifstream file(folder / name);
    return file ? nlohmann::json::parse(file) : nlohmann::json();
}

/**
 * SDL's video with a window of a frame's size: headless, a hidden window on the dummy driver drawn by
 * the software renderer; windowed, a shown window on the display's renderer, as the game's.
 */
class Screen
{
public:
    Screen(int width, int height, bool windowed)
    {
        if (!windowed)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
            return;
        _window =
            SDL_CreateWindow("Floor", 0, 0, width, height, windowed ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        _renderer = windowed ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!_renderer)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~Screen()
    {
        for (auto& [key, font] : _fonts)
            TTF_CloseFont(font);
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        TTF_Quit();
        SDL_Quit();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }

    /** The font of the assets' `file` at a pixel `size`, opened on its first use. */
    TTF_Font* Font(const std::string& file, int size)
    {
        TTF_Font*& font = _fonts[{file, size}];
        if (!font)
            font = TTF_OpenFont(AssetPath(file).c_str(), size);
        return font;
    }

    /** Saves the last frame as a PNG, for a person to compare with the project's. */
    void Save(const std::filesystem::path& path) const
    {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(_renderer, &width, &height);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch);
        IMG_SavePNG(frame, path.c_str());
        SDL_FreeSurface(frame);
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

/** A recorded frame's pictures and texts on a screen, ready to draw; it must go before its screen. */
class RecordedFrame
{
public:
    RecordedFrame(Screen& screen, const std::filesystem::path& folder, const nlohmann::json& record)
        : _screen(screen), _renderer(screen.Renderer())
    {
        if (!_renderer || record.is_null())
            return;
        const std::vector<float> drawnScales = DrawnScales(record);
        for (size_t picture = 0; picture < drawnScales.size(); ++picture)
        {
            const std::filesystem::path file = folder / record["pictures"][picture].get<std::string>();
            if (file.extension() == ".jpg")
            {
                const JpegTexture loaded = LoadJpeg(_renderer, file, drawnScales[picture]);
                _textures.push_back(loaded.Texture);
                _pictureScales.push_back(loaded.Scale);
                _pixels.push_back(nullptr);
                continue;
            }
            SDL_Surface* loaded = IMG_Load(file.c_str());
            SDL_Surface* rgba =
                loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(loaded);
            _textures.push_back(rgba ? SDL_CreateTextureFromSurface(_renderer, rgba) : nullptr);
            _pictureScales.push_back(1);
            _pixels.push_back(rgba);
        }
        for (const auto& draw : record["draws"])
            Place(draw);
        for (SDL_Surface* pixels : _pixels)
            SDL_FreeSurface(pixels);
        _pixels.clear();
        _ready = !_pieces.empty();
    }
    ~RecordedFrame()
    {
        for (SDL_Texture* texture : _textures)
            SDL_DestroyTexture(texture);
    }
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;

    bool Ready() const { return _ready; }
    /** How many copies and fills a draw of the frame makes (a sliced picture counts its nine parts). */
    size_t Pieces() const { return _pieces.size(); }

    /** Draws the frame and presents it. */
    void Draw() const
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        bool clipping = false;
        for (const Piece& piece : _pieces)
        {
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
            SDL_SetTextureColorMod(piece.Texture, r, g, b);
            SDL_SetTextureAlphaMod(piece.Texture, a);
            SDL_SetTextureBlendMode(piece.Texture, piece.Blend);
            SDL_RenderCopyF(_renderer, piece.Texture, &piece.Source, &piece.Target);
        }
        SDL_RenderPresent(_renderer);
    }

private:
    /** One copy or fill of the frame, ready to draw. */
    struct Piece
    {
        SDL_Texture* Texture; // none: a fill
        SDL_Rect Source;
        SDL_FRect Target;
        SDL_Color Color;
        SDL_BlendMode Blend;
        std::optional<SDL_Rect> Clip;
    };

    static SDL_Color ColorOf(const nlohmann::json& bytes)
    {
        return {bytes[0].get<Uint8>(), bytes[1].get<Uint8>(), bytes[2].get<Uint8>(), bytes[3].get<Uint8>()};
    }
    static SDL_FRect FRectOf(const nlohmann::json& rect)
    {
        return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
    }
    /** The four edges along one side of a sliced picture: start, after the head, before the tail, end. */
    static std::array<float, 4> Cuts(float start, float length, float head, float tail)
    {
        return {start, start + head, start + length - tail, start + length};
    }
    static int Round(float value) { return static_cast<int>(std::lround(value)); }

    /** Whether every pixel of `area` of `rgba` (SDL_PIXELFORMAT_RGBA32) is opaque; true for a JPEG (none). */
    static bool IsOpaque(const SDL_Surface* rgba, const SDL_Rect& area)
    {
        if (!rgba)
            return true;
        if (area.x < 0 || area.y < 0 || area.x + area.w > rgba->w || area.y + area.h > rgba->h)
            return false;
        for (int y = area.y; y < area.y + area.h; ++y)
        {
            const auto* row =
                static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = area.x; x < area.x + area.w; ++x)
                if (row[x * 4 + 3] != 255)
                    return false;
        }
        return true;
    }

    /** Each picture's largest drawn pixels per pixel of its file, reckoned as the game's renderer does. */
    static std::vector<float> DrawnScales(const nlohmann::json& record)
    {
        std::vector<float> scales(record["pictures"].size(), 0.0f);
        for (const auto& draw : record["draws"])
        {
            if (!draw.contains("picture"))
                continue;
            const SDL_FRect source = FRectOf(draw["source"]), target = FRectOf(draw["target"]);
            float& scale = scales.at(draw["picture"].get<size_t>());
            if (source.w > 0 && source.h > 0)
                scale = std::max({scale, target.w / source.w, target.h / source.h});
        }
        return scales;
    }

    void Place(const nlohmann::json& draw)
    {
        Piece piece{nullptr, {}, {}, ColorOf(draw["color"]), SDL_BLENDMODE_BLEND, std::nullopt};
        if (!draw["clip"].is_null())
            piece.Clip = SDL_Rect{draw["clip"][0], draw["clip"][1], draw["clip"][2], draw["clip"][3]};
        if (draw.contains("fill"))
        {
            piece.Target = FRectOf(draw["fill"]);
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
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(_screen.Font(draw["font"], draw["size"]),
                                   draw["text"].get<std::string>().c_str(), {255, 255, 255, 255});
        if (!surface)
            return;
        piece.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
        _textures.push_back(piece.Texture);
        piece.Source = {0, 0, surface->w, surface->h};
        piece.Target = {draw["at"][0], draw["at"][1], static_cast<float>(surface->w),
                        static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
        _pieces.push_back(piece);
    }

    void PlacePicture(const nlohmann::json& draw, Piece piece)
    {
        const auto picture = draw["picture"].get<size_t>();
        piece.Texture = _textures.at(picture);
        // Opaque pixels at full alpha are copied unblended, as the game copies them (a frame's middle).
        const auto blend = [&] {
            piece.Blend = piece.Color.a == 255 && IsOpaque(_pixels[picture], piece.Source)
                              ? SDL_BLENDMODE_NONE
                              : SDL_BLENDMODE_BLEND;
        };
        // The rectangles count pixels of the file; a JPEG decoded smaller has fewer.
        const float s = _pictureScales[picture];
        SDL_FRect source = FRectOf(draw["source"]);
        source = {source.x * s, source.y * s, source.w * s, source.h * s};
        const SDL_FRect target = FRectOf(draw["target"]);
        if (!draw.contains("border"))
        {
            piece.Source = {Round(source.x), Round(source.y), Round(source.w), Round(source.h)};
            piece.Target = target;
            blend();
            _pieces.push_back(piece);
            return;
        }
        const auto& border = draw["border"];
        const auto& drawn = draw["drawnBorder"];
        const auto sourceX = Cuts(source.x, source.w, border[0].get<float>() * s, border[2].get<float>() * s);
        const auto sourceY = Cuts(source.y, source.h, border[1].get<float>() * s, border[3].get<float>() * s);
        const auto targetX = Cuts(target.x, target.w, drawn[0], drawn[2]);
        const auto targetY = Cuts(target.y, target.h, drawn[1], drawn[3]);
        for (size_t row = 0; row < 3; ++row)
            for (size_t column = 0; column < 3; ++column)
            {
                piece.Source = {Round(sourceX[column]), Round(sourceY[row]),
                                Round(sourceX[column + 1]) - Round(sourceX[column]),
                                Round(sourceY[row + 1]) - Round(sourceY[row])};
                const float left = std::round(targetX[column]), top = std::round(targetY[row]);
                piece.Target = {left, top, std::round(targetX[column + 1]) - left,
                                std::round(targetY[row + 1]) - top};
                if (piece.Source.w <= 0 || piece.Source.h <= 0 || piece.Target.w <= 0 || piece.Target.h <= 0)
                    continue;
                blend();
                _pieces.push_back(piece);
            }
    }

    Screen& _screen;
    SDL_Renderer* _renderer;
    std::vector<SDL_Texture*> _textures; // the pictures', then the texts'
    std::vector<float> _pictureScales;   // each picture's pixels per pixel of its file
    std::vector<SDL_Surface*> _pixels;   // while pieces are placed: each PNG's pixels, to find opaque ones
    std::vector<Piece> _pieces;
    bool _ready = false;
};

} // namespace Floor
