// RecordedFrame.h
// Writes what a laid-out UI draws (each picture as a PNG, then every fill, picture and text in drawing
// order, in SDL's pixels) into a folder, so that a bare-library floor can draw the same frame.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace Bench
{

/**
 * The record: "record.json" holds the frame's size, its pictures' files and its draws; each draw has
 * its clip rectangle (or none) and colour (bytes), then a "fill" rectangle, or a "picture" with its
 * "source" and "target" rectangles (and for a sliced one its "border" and "drawnBorder", left, top,
 * right, bottom), or a "text" in a "font" file at a pixel "size", its top left "at". An opaque picture
 * (a photo) is saved as a JPEG, as the game's photos come, so that a floor decodes what the game decodes
 * and SDL's loader uploads it as opaque; the others as PNGs.
 */
class FrameRecorder
{
public:
    FrameRecorder(Engine::Application& application, std::filesystem::path folder)
        : _application(application), _folder(std::move(folder))
    {
    }

    void Write(int width, int height)
    {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _height = height;
        nlohmann::json draws = nlohmann::json::array();
        for (const Engine::Canvas* canvas : _application.GetService<Engine::UISystem>().Canvases())
            for (const Engine::Graphic* graphic : canvas->Graphics())
                Record(*graphic, draws);
        std::ofstream(_folder / "record.json")
            << nlohmann::json{{"width", width}, {"height", height}, {"pictures", _files}, {"draws", draws}};
    }

private:
    static constexpr int JpegQuality = 85;

    static int Byte(float channel)
    {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    }
    static nlohmann::json Bytes(Engine::Color color)
    {
        return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    }
    /** A rectangle of screen pixels (y up) in SDL's (y down). */
    nlohmann::json Screen(const Engine::Rect& rect) const
    {
        return {rect.x, static_cast<float>(_height) - rect.yMax(), rect.width, rect.height};
    }
    /** A clip rectangle in whole SDL pixels, its edges rounded. */
    nlohmann::json Pixels(const Engine::Rect& rect) const
    {
        const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
        const float top = static_cast<float>(_height) - rect.yMax();
        return {round(rect.x), round(top), round(rect.x + rect.width) - round(rect.x),
                round(top + rect.height) - round(top)};
    }
    static nlohmann::json Sides(Engine::SpriteBorder border)
    {
        return {border.Left, border.Top, border.Right, border.Bottom};
    }

    void Record(const Engine::Graphic& graphic, nlohmann::json& draws)
    {
        const Engine::GraphicDrawState& state = graphic.DrawState();
        if (state.DrawColor.a <= 0)
            return;
        nlohmann::json draw{{"color", Bytes(state.DrawColor)}, {"clip", nullptr}};
        if (state.Clipped)
            draw["clip"] = Pixels(state.ClipRect);
        if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic))
            RecordImage(*image, draw, draws);
        else if (const auto* text = dynamic_cast<const Engine::Text*>(&graphic))
            RecordText(*text, draw, draws);
    }

    void RecordImage(const Engine::Image& image, nlohmann::json draw, nlohmann::json& draws)
    {
        const Engine::Sprite* sprite = image.GetSprite().get();
        if (!sprite)
        {
            draw["fill"] = Screen(image.DrawRect());
            draws.push_back(draw);
            return;
        }
        Engine::Texture* texture = sprite->GetTexture();
        if (!texture || texture->IsDestroyed())
            return;
        const Engine::Rect area = sprite->TextureRect();
        draw["color"] = Bytes(image.DrawState().DrawColor * sprite->Tint());
        draw["picture"] = PictureOf(*texture);
        draw["source"] = {area.x, static_cast<float>(texture->Height()) - area.yMax(), area.width,
                          area.height};
        draw["target"] = Screen(image.DrawRect());
        if (image.Type() != Engine::ImageType::Simple)
        {
            draw["border"] = Sides(sprite->Border());
            draw["drawnBorder"] = Sides(image.DrawBorder());
        }
        draws.push_back(draw);
    }

    void RecordText(const Engine::Text& text, const nlohmann::json& draw, nlohmann::json& draws) const
    {
        const std::string font = FontFile(text.GetFont());
        for (const Engine::TextPiece& piece : text.Pieces())
        {
            if (piece.DrawColor.a <= 0 || text.PieceText(piece).empty())
                continue;
            const nlohmann::json line = Screen(piece.WorldRect);
            nlohmann::json drawn = draw;
            drawn["color"] = Bytes(piece.DrawColor);
            drawn["text"] = std::string(text.PieceText(piece));
            drawn["font"] = font;
            drawn["size"] = text.PixelFontSize();
            drawn["at"] = {std::round(line[0].get<float>()), std::round(line[1].get<float>())};
            draws.push_back(drawn);
        }
    }

    std::string FontFile(const Engine::IFont* font) const
    {
        const std::string_view name = _application.GetService<Engine::Fonts>().NameOf(font);
        if (name.empty())
            throw std::logic_error("a text in a font the record does not know");
        return std::string(name) + ".ttf";
    }

    /** The index of `texture`'s file, written on its first draw. */
    size_t PictureOf(const Engine::Texture& texture)
    {
        if (const auto found = _pictures.find(&texture); found != _pictures.end())
            return found->second;
        if (!texture.File().empty())
            return Keep(texture, CopyOfFile(texture));
        const auto& pixels = texture.Pixels();
        bool opaque = true;
        for (size_t alpha = 3; alpha < pixels.size() && opaque; alpha += 4)
            opaque = pixels[alpha] == 255;
        const std::string file = "picture-" + std::to_string(_files.size()) + (opaque ? ".jpg" : ".png");
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()),
                                                               texture.Width(), texture.Height(), 32,
                                                               texture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* saved = opaque ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : rgba;
        const std::string path = (_folder / file).string();
        const bool written = saved && (opaque ? IMG_SaveJPG(saved, path.c_str(), JpegQuality)
                                              : IMG_SavePNG(saved, path.c_str())) == 0;
        if (saved != rgba)
            SDL_FreeSurface(saved);
        SDL_FreeSurface(rgba);
        if (!written)
            throw std::runtime_error("could not save a picture of the record: " +
                                     std::string(SDL_GetError()));
        return Keep(texture, file);
    }

    /** A photo the game keeps in its file (a JPEG) is recorded as that file. */
    std::string CopyOfFile(const Engine::Texture& texture) const
    {
        const std::string file = "picture-" + std::to_string(_files.size()) + ".jpg";
        std::filesystem::copy_file(texture.File(), _folder / file,
                                   std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    size_t Keep(const Engine::Texture& texture, const std::string& file)
    {
        _files.push_back(file);
        return _pictures[&texture] = _files.size() - 1;
    }

    Engine::Application& _application;
    std::filesystem::path _folder;
    int _height = 0;
    std::map<const Engine::Texture*, size_t> _pictures;
    nlohmann::json _files = nlohmann::json::array();
};

} // namespace Bench
