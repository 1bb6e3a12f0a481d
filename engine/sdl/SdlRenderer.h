// SdlRenderer.h
// Draws the UI with SDL's 2D renderer: sprites, 9-slices, text runs, group alpha and clipping.
#pragma once

#include "engine/sdl/SdlTextCache.h"
#include "engine/ui/IRenderer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Engine
{

class Graphic;
class Image;
class Text;
class Texture;
struct GraphicDrawState;
struct Rect;

/**
 * The SDL implementation of the renderer: accelerated when the window allows it, SDL's software
 * renderer otherwise and always when headless (it still reads frames back). Textures are uploaded
 * on their first draw and keep the upload until they are destroyed; a JPEG left in its file is decoded
 * straight into its upload at the size it is drawn, and at its full size once drawn larger. When the
 * render device is reset (its textures are lost), every texture is uploaded again on its next draw,
 * from its pixels or decoded again from its file. Texts are rasterised once per text and size. Drawing
 * an unchanged frame allocates nothing.
 */
class SdlRenderer final : public IRenderer
{
public:
    /** \returns the renderer of `window`, or none (with an error line) when SDL cannot make one. */
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool softwareOnly);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const UISystem& ui) override;
    Vector2Int OutputSize() const override;
    std::vector<uint8_t> ReadPixels() const override;
    /** Shows the frame drawn by `Render`. */
    void Present();

private:
    SdlRenderer(SDL_Renderer* renderer, uint32_t opaqueFormat, uint32_t blendedFormat);

    void DrawGraphic(const Graphic& graphic);
    void DrawImage(const Image& image, const GraphicDrawState& state);
    void DrawText(const Text& text);
    void ApplyClip(const GraphicDrawState& state);

    /** The longest run of opaque pixels in a row of a texture: its first column and the one past its last. */
    struct OpaqueRun
    {
        int Begin = 0;
        int End = 0;
    };

    /**
     * What a texture keeps of its upload: the SDL texture, where its pixels are opaque, its pixels per pixel
     * of the texture, and the renderer that made it with the device reset it was made after.
     */
    struct Upload
    {
        Upload(SdlHandle<SDL_Texture> uploaded, std::vector<OpaqueRun> opaqueRuns, bool opaque, float scale,
               const std::shared_ptr<const bool>& renderer, int64_t resets)
            : Uploaded(std::move(uploaded)), OpaqueRuns(std::move(opaqueRuns)), Opaque(opaque), Scale(scale),
              Renderer(renderer), Resets(resets)
        {
        }
        ~Upload();
        /** Whether every pixel of `area` (upload pixels, rows down) is opaque. */
        bool IsOpaque(const SDL_Rect& area) const;
        SdlHandle<SDL_Texture> Uploaded;
        /** One a row, top row first. */
        std::vector<OpaqueRun> OpaqueRuns;
        /** Whether every pixel is. */
        bool Opaque;
        float Scale;
        std::weak_ptr<const bool> Renderer;
        int64_t Resets;
    };

    /** The texture's upload for a draw at `scale` screen pixels per texture pixel, made on first use and
     * remade when it is lost or (for a JPEG decoded smaller) too small; none when it cannot be drawn. */
    const Upload* Uploaded(Texture& texture, float scale);
    SdlHandle<SDL_Texture> UploadPixels(const Texture& texture, bool opaque);
    SdlHandle<SDL_Texture> DecodeFile(const Texture& texture, int eighths);
    /** Notes a reset of the render device, whose textures are then lost; SDL calls it as events come in. */
    static int WatchDeviceResets(void* renderer, SDL_Event* event);
    /** The longest run of opaque pixels in each row of `texture`. */
    static std::vector<OpaqueRun> FindOpaqueRuns(const Texture& texture);
    /** Copies `from` of `upload` to `to`, blended unless the colour's alpha is whole and the pixels opaque.
     */
    void Copy(const Upload& upload, const SDL_Rect& from, const SDL_FRect& to, bool wholeAlpha);

    // Declared before the texts, so that their textures are freed while it lives.
    SdlHandle<SDL_Renderer> _renderer;
    // The renderer's own pixel formats, so that drawing converts nothing: one without alpha for opaque
    // pictures, drawn without blending, and one with alpha for the rest.
    uint32_t _opaqueFormat;
    uint32_t _blendedFormat;
    // Expires with the renderer: uploads compare it to know whose they are.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    SdlTextCache _texts;
    int _outputHeight = 0;
    bool _clipping = false;
    // Device resets seen by the event watch, and the count up to which the uploads were dropped.
    std::atomic<int64_t> _deviceResets = 0;
    int64_t _resets = 0;
};

} // namespace Engine
