// JpegTexture.h
// A JPEG decoded with libjpeg straight into a texture of the renderer's own opaque format, at the fewest
// eighths of its size that still give a pixel for each drawn one, a band of rows at a time: the photo's
// decode as a program made of the bare libraries does it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace Floor
{

/** The eighths of its size (1 to 8) a JPEG drawn at `scale` drawn pixels per picture pixel needs. */
inline int EighthsFor(float scale)
{
    return std::clamp(static_cast<int>(std::ceil(scale * 8 - 1e-3f)), 1, 8);
}

/** An SDL pixel format and libjpeg's output of the same bytes. */
struct JpegFormat
{
    Uint32 Format;
    J_COLOR_SPACE Output;
};

/** The renderer's first opaque format of four bytes a pixel: the one a photo is copied fastest from. */
inline JpegFormat OpaqueFormatOf(SDL_Renderer* renderer)
{
    // SDL names packed formats from the most significant byte, libjpeg by the bytes in a little-endian
    // memory.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    constexpr JpegFormat formats[] = {{SDL_PIXELFORMAT_XRGB8888, JCS_EXT_BGRX},
                                      {SDL_PIXELFORMAT_XBGR8888, JCS_EXT_RGBX},
                                      {SDL_PIXELFORMAT_RGBX8888, JCS_EXT_XBGR},
                                      {SDL_PIXELFORMAT_BGRX8888, JCS_EXT_XRGB}};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        for (const JpegFormat& format : formats)
            if (format.Format == info.texture_formats[i])
                return format;
    return formats[0];
}

/** A decoded photo: its texture (none when the file does not open) and its pixels per pixel of the file. */
struct JpegTexture
{
    SDL_Texture* Texture = nullptr;
    float Scale = 1;
};

/**
 * Decodes the JPEG at `path` for drawing at `scale` drawn pixels per pixel of the file. The floors read
 * frozen inputs: libjpeg's own error handling ends the program with its message on a corrupt file.
 */
inline JpegTexture LoadJpeg(SDL_Renderer* renderer, const std::string& path, float scale)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    const JpegFormat format = OpaqueFormatOf(renderer);
    info.scale_num = static_cast<unsigned int>(EighthsFor(scale));
    info.scale_denom = 8;
    info.out_color_space = format.Output;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format.Format, SDL_TEXTUREACCESS_STATIC, width, height);
    const size_t pitch = static_cast<size_t>(width) * 4;
    std::vector<Uint8> band(pitch * static_cast<size_t>(std::clamp(256 * 1024 / (width * 4), 1, height)));
    std::vector<JSAMPROW> rows(band.size() / pitch);
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = band.data() + row * pitch;
    while (info.output_scanline < info.output_height)
    {
        const int top = static_cast<int>(info.output_scanline);
        JDIMENSION read = 0;
        while (read < rows.size() && info.output_scanline < info.output_height)
            read +=
                jpeg_read_scanlines(&info, rows.data() + read, static_cast<JDIMENSION>(rows.size()) - read);
        const SDL_Rect area{0, top, width, static_cast<int>(read)};
        SDL_UpdateTexture(texture, &area, band.data(), static_cast<int>(pitch));
    }
    jpeg_finish_decompress(&info);
    const float decoded = static_cast<float>(width) / static_cast<float>(info.image_width);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return {texture, decoded};
}

} // namespace Floor
