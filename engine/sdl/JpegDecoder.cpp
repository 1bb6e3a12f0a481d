// JpegDecoder.cpp
// libjpeg's decompression into bands of rows, each copied into the texture as it is decoded.
#include "engine/sdl/JpegDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace Engine
{

namespace
{

// Bands of rows this large at a time: a photo's whole frame would be one more copy of it.
constexpr int BandBytes = 256 * 1024;

// libjpeg's output for an SDL format, as the bytes lie in memory on a little-endian machine (SDL names
// packed formats from the most significant byte).
J_COLOR_SPACE OutputFor(uint32_t format)
{
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return JCS_UNKNOWN;
    switch (format)
    {
    case SDL_PIXELFORMAT_XRGB8888:
        return JCS_EXT_BGRX;
    case SDL_PIXELFORMAT_ARGB8888:
        return JCS_EXT_BGRA;
    case SDL_PIXELFORMAT_XBGR8888:
        return JCS_EXT_RGBX;
    case SDL_PIXELFORMAT_ABGR8888:
        return JCS_EXT_RGBA;
    case SDL_PIXELFORMAT_RGBX8888:
        return JCS_EXT_XBGR;
    case SDL_PIXELFORMAT_RGBA8888:
        return JCS_EXT_ABGR;
    case SDL_PIXELFORMAT_BGRX8888:
        return JCS_EXT_XRGB;
    case SDL_PIXELFORMAT_BGRA8888:
        return JCS_EXT_ARGB;
    default:
        return JCS_UNKNOWN;
    }
}

// libjpeg ends a failed decode with a jump back to `Decompress`, which then cleans up; its warnings (a file
// cut short, whose missing rows it fills in) are not failures.
struct Failure
{
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    auto* failure = reinterpret_cast<Failure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->back, 1);
}

void Quiet(j_common_ptr) {}

/** One decode: libjpeg's state, the band and its row pointers, freed whichever way the decode ends. */
struct Decompression
{
    jpeg_decompress_struct info{};
    Failure failure{};
    bool created = false;
    std::vector<uint8_t> band;
    std::vector<JSAMPROW> rows;
    SDL_Texture* texture = nullptr;
    ~Decompression()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

void Prepare(Decompression& job, int width, int height)
{
    const int bandRows = std::clamp(BandBytes / (width * 4), 1, height);
    job.band.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(bandRows));
    job.rows.resize(static_cast<size_t>(bandRows));
    for (size_t row = 0; row < job.rows.size(); ++row)
        job.rows[row] = job.band.data() + row * static_cast<size_t>(width) * 4;
}

// Holds no object with a destructor: a failure jumps out of it. `job` was made by the caller.
bool Decompress(Decompression& job, SDL_Renderer* renderer, std::span<const uint8_t> bytes, int eighths,
                uint32_t format, J_COLOR_SPACE output)
{
    job.info.err = jpeg_std_error(&job.failure.manager);
    job.failure.manager.error_exit = JumpBack;
    job.failure.manager.output_message = Quiet;
    if (setjmp(job.failure.back) != 0)
        return false;
    jpeg_create_decompress(&job.info);
    job.created = true;
    jpeg_mem_src(&job.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&job.info, TRUE);
    job.info.scale_num = static_cast<unsigned int>(eighths);
    job.info.scale_denom = 8;
    job.info.out_color_space = output;
    jpeg_start_decompress(&job.info);
    const int width = static_cast<int>(job.info.output_width),
              height = static_cast<int>(job.info.output_height);
    job.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!job.texture)
    {
        std::snprintf(job.failure.message, sizeof job.failure.message, "%s", SDL_GetError());
        return false;
    }
    Prepare(job, width, height);
    while (job.info.output_scanline < job.info.output_height)
    {
        const int top = static_cast<int>(job.info.output_scanline);
        int read = 0;
        while (read < static_cast<int>(job.rows.size()) && job.info.output_scanline < job.info.output_height)
            read += static_cast<int>(jpeg_read_scanlines(&job.info, job.rows.data() + read,
                                                         static_cast<JDIMENSION>(job.rows.size()) - read));
        const SDL_Rect rows{0, top, width, read};
        if (SDL_UpdateTexture(job.texture, &rows, job.band.data(), width * 4) != 0)
        {
            std::snprintf(job.failure.message, sizeof job.failure.message, "%s", SDL_GetError());
            return false;
        }
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

} // namespace

int JpegDecoder::EighthsFor(float scale)
{
    return std::clamp(static_cast<int>(std::ceil(scale * 8 - 1e-3f)), 1, 8);
}

SdlHandle<SDL_Texture> JpegDecoder::Decode(SDL_Renderer* renderer, std::span<const uint8_t> bytes,
                                           int eighths, uint32_t format, std::string& failure)
{
    const J_COLOR_SPACE output = OutputFor(format);
    if (output == JCS_UNKNOWN)
    {
        failure = "the renderer's pixel format has no direct JPEG decode";
        return nullptr;
    }
    Decompression job;
    if (!Decompress(job, renderer, bytes, eighths, format, output))
    {
        failure = job.failure.message;
        if (job.texture)
            SDL_DestroyTexture(job.texture);
        return nullptr;
    }
    return SdlHandle<SDL_Texture>(job.texture);
}

} // namespace Engine
