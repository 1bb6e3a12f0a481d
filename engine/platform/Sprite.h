// Sprite.h
// A rectangle of a texture with a pivot, pixels per unit, a 9-slice border and a mesh type.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine
{

class Texture;

/** The widths of a sprite's fixed edges in texture pixels, for 9-sliced drawing. */
struct SpriteBorder
{
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    friend constexpr bool operator==(SpriteBorder a, SpriteBorder b) = default;
};

/** How a sprite's mesh covers its rectangle: the whole rectangle, or tight around the opaque pixels. */
enum class SpriteMeshType : int32_t
{
    FullRect = 0,
    Tight = 1
};

/**
 * A rectangle of a texture (in texture pixels, y up from the texture's bottom edge) with a pivot
 * (0..1 over the rectangle), pixels per unit, a border, a mesh type and a tint. The sprite shares its
 * texture.
 */
class Sprite final
{
public:
    Sprite(std::shared_ptr<Texture> texture, Rect textureRect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100, SpriteBorder border = {},
           SpriteMeshType meshType = SpriteMeshType::Tight)
        : _texture(std::move(texture)), _textureRect(textureRect), _pivot(pivot),
          _pixelsPerUnit(pixelsPerUnit), _border(border), _meshType(meshType)
    {
    }

    Texture* GetTexture() const { return _texture.get(); }
    /** The area of the texture that the sprite shows, in texture pixels. */
    Rect TextureRect() const { return _textureRect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    SpriteBorder Border() const { return _border; }
    SpriteMeshType MeshType() const { return _meshType; }
    /** The colour the texture's pixels are multiplied by when drawn, before the image's own colour. */
    Color Tint() const { return _tint; }

    /**
     * The same rectangle of the same texture, drawn multiplied by `tint`: one white picture serves
     * every colour without a copy of its pixels.
     */
    Sprite Tinted(Color tint) const
    {
        Sprite tinted = *this;
        tinted._tint = tint;
        return tinted;
    }

private:
    std::shared_ptr<Texture> _texture;
    Rect _textureRect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
    SpriteMeshType _meshType;
    Color _tint = Color::White();
};

} // namespace Engine
