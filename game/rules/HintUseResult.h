// HintUseResult.h
// What became of a hint the player asked for, and which key and position it touched.
#pragma once

#include <cstdint>
#include <string>

namespace VantorelLab
{

enum class HintUseStatus : int32_t
{
    Used = 0,
    NotEnoughCoins = 1,
    NotUsed = 2
};

/** \returns the member's name, or the decimal number when the value names no member. */
std::string ToString(HintUseStatus status);

/** The outcome of one hint; the indices stay 0 where the hint touched no key or position. */
struct HintUseResult
{
    HintUseStatus Status = HintUseStatus::NotUsed;
    /** The word position where the reveal-letter hint placed its letter. */
    int32_t PutLetterIndex = 0;
    /** The `Index` of the key placed or removed. */
    int32_t KeyboardLetterIndex = 0;

    static HintUseResult Used() { return {HintUseStatus::Used}; }
    static HintUseResult NotEnoughCoins() { return {HintUseStatus::NotEnoughCoins}; }
    static HintUseResult NotUsed() { return {HintUseStatus::NotUsed}; }
};

} // namespace VantorelLab
