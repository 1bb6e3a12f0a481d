// SavedFrame.h
// A headless frame saved as PNG, decoded again and read by its pixels.
#pragma once

#include "engine/core/Rect.h"
#include "engine/platform/Files.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/ImageDecoder.h"
#include "engine/sdl/SdlShell.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace EngineTests
{

using Rgba = std::array<uint8_t, 4>;

/** A decoded frame; `At` takes screen coordinates with y up, as the UI's rectangles. */
struct Frame
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    Rgba At(int x, int y) const
    {
        const size_t at =
            (static_cast<size_t>(Height - 1 - y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
        return {Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
    }
    /** The pixels inside `area` (whole pixels) that `matches` accepts. */
    int Count(Engine::Rect area, const std::function<bool(Rgba)>& matches) const
    {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
                count += matches(At(x, y)) ? 1 : 0;
        return count;
    }
    static bool Lit(Rgba pixel) { return pixel[0] > 40 || pixel[1] > 40 || pixel[2] > 40; }
    /** The lit pixels inside `area`. */
    int LitIn(Engine::Rect area) const { return Count(area, Lit); }
};

/** Saves the shell's current frame as the PNG file `path` and decodes it again; empty (a test failure) when
 * either fails. */
inline Frame SaveAndDecode(Engine::SdlShell& shell, const std::string& path)
{
    EXPECT_TRUE(shell.SaveFrame(path));
    const auto bytes = Engine::Files::ReadAllBytes(path);
    EXPECT_TRUE(bytes.has_value());
    const auto decoded = Engine::ImageDecoder::Decode(bytes.value_or(std::vector<uint8_t>{}));
    EXPECT_NE(decoded, nullptr);
    if (!decoded)
        return {};
    return {decoded->Width(), decoded->Height(), decoded->Pixels()};
}

} // namespace EngineTests
