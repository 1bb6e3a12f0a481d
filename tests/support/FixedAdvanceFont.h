// FixedAdvanceFont.h
// A test double of a font: every character advances half the font size, lines are one size high.
#pragma once

#include "engine/ui/IFont.h"

#include <string_view>

namespace UITest
{

/** Deterministic measurements for layout tests and benchmarks; no real font is read. */
class FixedAdvanceFont final : public Engine::IFont
{
public:
    float MeasureWidth(std::string_view text, int size) const override
    {
        // Counts UTF-8 code points: every byte that does not continue a sequence.
        int characters = 0;
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return static_cast<float>(characters) * static_cast<float>(size) / 2;
    }

    float LineHeight(int size) const override { return static_cast<float>(size); }
};

} // namespace UITest
