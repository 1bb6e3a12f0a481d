// SdlRenderer.cpp
// Drawing canvases with SDL_Renderer: uploads, 9-slices, text runs and clip rectangles.
#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/JpegDecoder.h"
#include "engine/sdl/SdlFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Engine
{

namespace
{

// A text not drawn for this many frames (it changed, or is hidden) gives its texture back.
constexpr int64_t TextFramesKept = 120;

Uint8 ToByte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

/** A rectangle in screen pixels (y up) as SDL's (y down from the top of a frame `height` high). */
SDL_FRect ToSdl(const Rect& rect, int height)
{
    return {rect.x, static_cast<float>(height) - rect.yMax(), rect.width, rect.height};
}

void Modulate(SDL_Texture* texture, Color color)
{
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

/** A side of a sliced sprite: where it starts, how long it is, and its two fixed ends. */
struct Span
{
    float Start;
    float Length;
    float Head;
    float Tail;
};

/** The four edges of the fixed head, the stretched middle and the fixed tail. */
std::array<float, 4> Cuts(Span span)
{
    return {span.Start, span.Start + span.Head, span.Start + span.Length - span.Tail,
            span.Start + span.Length};
}

int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

bool IsOpaque(const std::vector<uint8_t>& rgba)
{
    // No early way out: the loop over every alpha vectorises.
    uint8_t all = 255;
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        all &= rgba[alpha];
    return all == 255;
}

/** The first 32-bit format the renderer takes whose alpha channel is `withAlpha`, or `fallback`. */
uint32_t NativeFormat(const SDL_RendererInfo& info, bool withAlpha, uint32_t fallback)
{
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    {
        const Uint32 format = info.texture_formats[i];
        if (SDL_BITSPERPIXEL(format) >= 24 && SDL_BYTESPERPIXEL(format) == 4 &&
            static_cast<bool>(SDL_ISPIXELFORMAT_ALPHA(format)) == withAlpha)
            return format;
    }
    return fallback;
}

/** Converts the pixels of `texture` into `format` and copies them into `uploaded`. */
bool ConvertInto(const Texture& texture, uint32_t format, SDL_Texture* uploaded)
{
    // A band of rows at a time: a converted copy of a whole photo would be one more copy of it at the peak
    // of the start-up's memory.
    constexpr int bandBytes = 256 * 1024;
    const int width = texture.Width(), height = texture.Height(), pitch = width * 4;
    const int bandRows = std::max(1, bandBytes / pitch);
    std::vector<uint8_t> band(static_cast<size_t>(pitch) * static_cast<size_t>(std::min(bandRows, height)));
    for (int top = 0; top < height; top += bandRows)
    {
        const SDL_Rect rows{0, top, width, std::min(bandRows, height - top)};
        const uint8_t* source =
            texture.Pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(pitch);
        if (SDL_ConvertPixels(width, rows.h, SDL_PIXELFORMAT_RGBA32, source, pitch, format, band.data(),
                              pitch) != 0 ||
            SDL_UpdateTexture(uploaded, &rows, band.data(), pitch) != 0)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, bool softwareOnly)
{
    SDL_Renderer* renderer =
        softwareOnly ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // The software renderer is the headless one: with no flags SDL would pick OpenGL.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        Log::Error(fmt::format("[SdlRenderer] Could not create a renderer: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer,
                                                        NativeFormat(info, false, SDL_PIXELFORMAT_RGB888),
                                                        NativeFormat(info, true, SDL_PIXELFORMAT_ARGB8888)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, uint32_t opaqueFormat, uint32_t blendedFormat)
    : _renderer(renderer), _opaqueFormat(opaqueFormat), _blendedFormat(blendedFormat), _texts(renderer)
{
    SDL_AddEventWatch(&SdlRenderer::WatchDeviceResets, this);
}

SdlRenderer::~SdlRenderer()
{
    SDL_DelEventWatch(&SdlRenderer::WatchDeviceResets, this);
    _alive.reset();
}

int SdlRenderer::WatchDeviceResets(void* renderer, SDL_Event* event)
{
    if (event->type == SDL_RENDER_DEVICE_RESET)
        ++static_cast<SdlRenderer*>(renderer)->_deviceResets;
    return 0;
}

Vector2Int SdlRenderer::OutputSize() const
{
    Vector2Int size;
    SDL_GetRendererOutputSize(_renderer.get(), &size.x, &size.y);
    return size;
}

void SdlRenderer::Render(const UISystem& ui)
{
    // The uploads made before a reset compare their count to this one, and are made again when drawn.
    if (const int64_t resets = _deviceResets.load(); resets != _resets)
    {
        _resets = resets;
        _texts.Clear();
    }
    _outputHeight = OutputSize().y;
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    _clipping = false;
    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(_renderer.get());
    for (const Canvas* canvas : ui.Canvases())
        for (const Graphic* graphic : canvas->Graphics())
            DrawGraphic(*graphic);
    _texts.Evict(Time::frameCount(), TextFramesKept);
}

void SdlRenderer::Present()
{
    SDL_RenderPresent(_renderer.get());
}

void SdlRenderer::DrawGraphic(const Graphic& graphic)
{
    const GraphicDrawState& state = graphic.DrawState();
    if (state.DrawColor.a <= 0)
        return;
    ApplyClip(state);
    if (const auto* image = dynamic_cast<const Image*>(&graphic))
        DrawImage(*image, state);
    else if (const auto* text = dynamic_cast<const Text*>(&graphic))
        DrawText(*text);
}

void SdlRenderer::ApplyClip(const GraphicDrawState& state)
{
    if (!state.Clipped)
    {
        if (_clipping)
            SDL_RenderSetClipRect(_renderer.get(), nullptr);
        _clipping = false;
        return;
    }
    const SDL_FRect clip = ToSdl(state.ClipRect, _outputHeight);
    const SDL_Rect pixels{Round(clip.x), Round(clip.y), Round(clip.x + clip.w) - Round(clip.x),
                          Round(clip.y + clip.h) - Round(clip.y)};
    SDL_RenderSetClipRect(_renderer.get(), &pixels);
    _clipping = true;
}

const SdlRenderer::Upload* SdlRenderer::Uploaded(Texture& texture, float scale)
{
    // A picture that waits for its first draw is decoded now.
    if (!texture.Load())
        return nullptr;
    // A texture outlives renderers (packed pictures stay loaded): an upload counts for its own renderer only,
    // and only until that renderer's device is reset.
    const auto* kept = static_cast<const Upload*>(texture.Upload());
    const bool current = kept && kept->Renderer.lock() == _alive && kept->Resets == _resets;
    if (current && kept->Scale * 8 >= static_cast<float>(JpegDecoder::EighthsFor(scale)))
        return kept;
    const bool fromFile = texture.Pixels().empty() && !texture.File().empty();
    // A JPEG is opaque. A photo decoded small and then drawn larger (zoomed) is decoded at its full size
    // once, not again at each step of the zoom.
    const bool opaque = fromFile || IsOpaque(texture.Pixels());
    SdlHandle<SDL_Texture> uploaded = fromFile
                                          ? DecodeFile(texture, current ? 8 : JpegDecoder::EighthsFor(scale))
                                          : UploadPixels(texture, opaque);
    if (!uploaded)
    {
        // A picture whose file is gone or does not decode draws nothing from now on: one log line, not one a
        // frame.
        if (fromFile)
            texture.Destroy();
        return nullptr;
    }
    int width = 0;
    SDL_QueryTexture(uploaded.get(), nullptr, nullptr, &width, nullptr);
    const float uploadScale = static_cast<float>(width) / static_cast<float>(texture.Width());
    // A wholly opaque picture (a photo) needs no runs.
    std::vector<OpaqueRun> runs = opaque ? std::vector<OpaqueRun>() : FindOpaqueRuns(texture);
    auto upload =
        std::make_shared<Upload>(std::move(uploaded), std::move(runs), opaque, uploadScale, _alive, _resets);
    texture.SetUpload(upload);
    return upload.get();
}

SdlHandle<SDL_Texture> SdlRenderer::UploadPixels(const Texture& texture, bool opaque)
{
    // Converted once here into the renderer's own format: a picture in any other format is converted on
    // every draw, and an opaque one drawn with blending takes the software renderer's slowest path.
    const uint32_t format = opaque ? _opaqueFormat : _blendedFormat;
    const int width = texture.Width(), height = texture.Height();
    SdlHandle<SDL_Texture> uploaded(
        SDL_CreateTexture(_renderer.get(), format, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!uploaded || !ConvertInto(texture, format, uploaded.get()))
    {
        Log::Error(fmt::format("[SdlRenderer] Could not upload a texture of {}x{}: {}", width, height,
                               SDL_GetError()));
        return nullptr;
    }
    return uploaded;
}

SdlHandle<SDL_Texture> SdlRenderer::DecodeFile(const Texture& texture, int eighths)
{
    const auto bytes = Files::ReadAllBytes(texture.File());
    if (!bytes)
    {
        Log::Error(fmt::format("[SdlRenderer] Could not read the picture {}", texture.File()));
        return nullptr;
    }
    std::string failure;
    if (auto decoded = JpegDecoder::Decode(_renderer.get(), *bytes, eighths, _opaqueFormat, failure))
        return decoded;
    // What libjpeg cannot decode straight (a CMYK JPEG, a renderer format it has no output for), SDL_image
    // may: through its decoded pixels, at full size.
    const auto pixels = ImageDecoder::Decode(*bytes);
    if (pixels && pixels->Width() == texture.Width() && pixels->Height() == texture.Height())
        return UploadPixels(*pixels, IsOpaque(pixels->Pixels()));
    Log::Error(fmt::format("[SdlRenderer] Could not decode the picture {}: {}", texture.File(), failure));
    return nullptr;
}

std::vector<SdlRenderer::OpaqueRun> SdlRenderer::FindOpaqueRuns(const Texture& texture)
{
    const int width = texture.Width(), height = texture.Height();
    const uint8_t* alpha = texture.Pixels().data() + 3;
    std::vector<OpaqueRun> runs(static_cast<size_t>(height));
    for (OpaqueRun& longest : runs)
    {
        for (int x = 0; x < width; ++x)
        {
            const int begin = x;
            while (x < width && alpha[static_cast<size_t>(x) * 4] == 255)
                ++x;
            if (x - begin > longest.End - longest.Begin)
                longest = {begin, x};
        }
        alpha += static_cast<size_t>(width) * 4;
    }
    return runs;
}

bool SdlRenderer::Upload::IsOpaque(const SDL_Rect& area) const
{
    if (Opaque)
        return true;
    if (area.y < 0 || area.y + area.h > static_cast<int>(OpaqueRuns.size()))
        return false;
    for (int row = area.y; row < area.y + area.h; ++row)
    {
        const OpaqueRun run = OpaqueRuns[static_cast<size_t>(row)];
        if (area.x < run.Begin || area.x + area.w > run.End)
            return false;
    }
    return true;
}

SdlRenderer::Upload::~Upload()
{
    // A renderer that is gone freed its textures with it.
    if (!Renderer.lock())
        static_cast<void>(Uploaded.release());
}

void SdlRenderer::DrawImage(const Image& image, const GraphicDrawState& state)
{
    const Sprite* sprite = image.GetSprite().get();
    const Color color = sprite ? state.DrawColor * sprite->Tint() : state.DrawColor;
    const Rect drawRect = image.DrawRect();
    const Rect area = sprite ? sprite->TextureRect() : Rect{};
    const float scale = area.width > 0 && area.height > 0
                            ? std::max(drawRect.width / area.width, drawRect.height / area.height)
                            : 1.0f;
    const Upload* upload = sprite && sprite->GetTexture() ? Uploaded(*sprite->GetTexture(), scale) : nullptr;
    if (!upload)
    {
        if (sprite)
            return; // a destroyed picture draws nothing
        SDL_SetRenderDrawColor(_renderer.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b),
                               ToByte(color.a));
        // An opaque fill is the same frame unblended, and the software renderer fills it far faster.
        SDL_SetRenderDrawBlendMode(_renderer.get(),
                                   ToByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect target = ToSdl(drawRect, _outputHeight);
        SDL_RenderFillRectF(_renderer.get(), &target);
        return;
    }
    Modulate(upload->Uploaded.get(), color);
    const bool wholeAlpha = ToByte(color.a) == 255;
    // Texture rectangles count y up from the texture's bottom edge; SDL's rows go down. A photo decoded
    // smaller than its file has fewer pixels than the texture's rectangles count.
    const float textureHeight = static_cast<float>(sprite->GetTexture()->Height());
    const float s = upload->Scale;
    const SDL_FRect source{area.x * s, (textureHeight - area.yMax()) * s, area.width * s, area.height * s};
    const SDL_FRect target = ToSdl(drawRect, _outputHeight);
    if (image.Type() == ImageType::Simple)
    {
        const SDL_Rect whole{Round(source.x), Round(source.y), Round(source.w), Round(source.h)};
        Copy(*upload, whole, target, wholeAlpha);
        return;
    }
    // Sliced: SDL's rows go down, so the top border is the head of the vertical spans.
    const SpriteBorder sides = sprite->Border();
    const SpriteBorder border{sides.Left * s, sides.Bottom * s, sides.Right * s, sides.Top * s};
    const SpriteBorder drawn = image.DrawBorder();
    const auto sourceX = Cuts({source.x, source.w, border.Left, border.Right});
    const auto sourceY = Cuts({source.y, source.h, border.Top, border.Bottom});
    const auto targetX = Cuts({target.x, target.w, drawn.Left, drawn.Right});
    const auto targetY = Cuts({target.y, target.h, drawn.Top, drawn.Bottom});
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
        {
            const SDL_Rect from{Round(sourceX[column]), Round(sourceY[row]),
                                Round(sourceX[column + 1]) - Round(sourceX[column]),
                                Round(sourceY[row + 1]) - Round(sourceY[row])};
            // Whole-pixel edges shared by neighbouring pieces: the software renderer truncates a
            // fractional position and width apart, which would leave a one-pixel seam between them.
            const float left = std::round(targetX[column]), top = std::round(targetY[row]);
            const SDL_FRect to{left, top, std::round(targetX[column + 1]) - left,
                               std::round(targetY[row + 1]) - top};
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                Copy(*upload, from, to, wholeAlpha);
        }
}

void SdlRenderer::Copy(const Upload& upload, const SDL_Rect& from, const SDL_FRect& to, bool wholeAlpha)
{
    // Opaque pixels at full alpha cover what is under them: copying is the same frame, and far cheaper. A
    // frame's middle is opaque, though its rounded edges are not.
    SDL_SetTextureBlendMode(upload.Uploaded.get(),
                            wholeAlpha && upload.IsOpaque(from) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(_renderer.get(), upload.Uploaded.get(), &from, &to);
}

void SdlRenderer::DrawText(const Text& text)
{
    const auto* font = dynamic_cast<const SdlFont*>(text.GetFont());
    if (!font)
        return; // no font of ours: the text's layout has already said so
    const int size = text.PixelFontSize();
    const int64_t frame = Time::frameCount();
    const double angle = 90.0 * text.QuarterTurns();
    for (const TextPiece& piece : text.Pieces())
    {
        const CachedText* cached = _texts.Get(*font, size, text.PieceText(piece), frame);
        if (!cached || piece.DrawColor.a <= 0)
            continue;
        Modulate(cached->Texture.get(), piece.DrawColor);
        const SDL_FRect line = ToSdl(piece.WorldRect, _outputHeight);
        const SDL_FRect target{std::round(line.x), std::round(line.y), static_cast<float>(cached->Width),
                               static_cast<float>(cached->Height)};
        if (angle == 0)
        {
            SDL_RenderCopyF(_renderer.get(), cached->Texture.get(), nullptr, &target);
            continue;
        }
        // Turned about the piece's middle: what it draws depends on the piece alone.
        SDL_RenderCopyExF(_renderer.get(), cached->Texture.get(), nullptr, &target, angle, nullptr,
                          SDL_FLIP_NONE);
    }
}

std::vector<uint8_t> SdlRenderer::ReadPixels() const
{
    const auto [width, height] = OutputSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    {
        Log::Error(fmt::format("[SdlRenderer] Could not read the frame back: {}", SDL_GetError()));
        return {};
    }
    return pixels;
}

} // namespace Engine
