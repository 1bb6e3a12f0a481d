// Color.h
// An RGBA colour of floats in 0..1.
#pragma once

namespace Engine
{

/** A linear RGBA colour; channels are 0..1. */
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(Color x, Color y) = default;
    /** Multiplies channel by channel (a tint). */
    friend constexpr Color operator*(Color x, Color y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }

    /** Interpolates every channel without clamping `t`; exactly `x` at 0 and exactly `y` at 1. */
    static constexpr Color LerpUnclamped(Color x, Color y, float t)
    {
        const auto mix = [t](float from, float to) { return from * (1 - t) + to * t; };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }
};

} // namespace Engine
