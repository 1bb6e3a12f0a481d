// DrawList.cpp
// Recording a frame's drawings from the canvases' graphics, as the renderer reads them.
#include "engine/ui/DrawList.h"

#include "engine/platform/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Engine
{

namespace
{

// The drawings of a busy screen, so that recording one grows nothing.
constexpr size_t ReservedItems = 2048;

} // namespace

DrawList::DrawList()
{
    _items.reserve(ReservedItems);
}

void DrawList::Record(const UISystem& ui, Vector2Int outputSize)
{
    _outputSize = outputSize;
    _items.clear();
    for (const Canvas* canvas : ui.Canvases())
        for (const Graphic* graphic : canvas->Graphics())
        {
            // What the renderer skips changes nothing on screen.
            if (graphic->DrawState().DrawColor.a <= 0)
                continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                Add(*image);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                Add(*text);
        }
}

void DrawList::Add(const Image& image)
{
    const GraphicDrawState& state = image.DrawState();
    DrawItem item;
    item.Target = image.DrawRect();
    item.DrawColor = state.DrawColor;
    item.Clipped = state.Clipped;
    item.Clip = state.ClipRect;
    if (const Sprite* sprite = image.GetSprite().get())
    {
        const Texture* texture = sprite->GetTexture();
        item.What =
            image.Type() == ImageType::Sliced ? DrawItem::Kind::SlicedPicture : DrawItem::Kind::Picture;
        item.Content = texture ? texture->Revision() : 0;
        // Frames of every colour share one texture: the tint tells them apart.
        item.DrawColor = state.DrawColor * sprite->Tint();
        item.Source = sprite->TextureRect();
        item.SourceBorder = sprite->Border();
        item.TargetBorder = image.DrawBorder();
    }
    _items.push_back(item);
}

void DrawList::Add(const Text& text)
{
    const GraphicDrawState& state = text.DrawState();
    for (const TextPiece& piece : text.Pieces())
    {
        if (piece.DrawColor.a <= 0 || piece.Length == 0)
            continue;
        DrawItem item;
        item.What = DrawItem::Kind::TextPiece;
        item.Content = text.Revision();
        item.Target = piece.WorldRect;
        item.DrawColor = piece.DrawColor;
        item.Clipped = state.Clipped;
        item.Clip = state.ClipRect;
        item.Font = text.GetFont();
        item.FontSize = text.PixelFontSize();
        item.Run = piece.Run;
        item.Start = piece.Start;
        item.Length = piece.Length;
        _items.push_back(item);
    }
}

} // namespace Engine
