// Text.cpp
// Line breaking, alignment and placing of a text's runs.
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/IFont.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ';
}

/** The end of the token at `at`: a stretch of spaces, or of anything else up to a space or line break. */
size_t TokenEnd(std::string_view text, size_t at)
{
    const bool space = IsSpace(text[at]);
    while (at < text.size() && text[at] != '\n' && IsSpace(text[at]) == space)
        ++at;
    return at;
}

/** How far across (0, 0.5, 1) and down (0, 0.5, 1) an alignment puts the text. */
Vector2 AlignmentFactors(TextAnchor alignment)
{
    const auto index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) / 2.0f, static_cast<float>(row) / 2.0f};
}

} // namespace

void Text::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    Reparse();
}

const IFont* Text::GetFont() const
{
    if (_font)
        return _font;
    const UISystem* ui = UISystem::Current();
    return ui ? ui->DefaultFont() : nullptr;
}

void Text::SetFont(const IFont* font)
{
    _font = font;
    Changed();
}

void Text::SetFontSize(int size)
{
    _fontSize = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment)
{
    _alignment = alignment;
    Changed();
}

void Text::SetBalancedWrapping(bool balanced)
{
    _balanced = balanced;
    Changed();
}

void Text::SetWrapping(bool wrapping)
{
    _wrapping = wrapping;
    Changed();
}

void Text::SetRichTextEnabled(bool enabled)
{
    _richText = enabled;
    Reparse();
}

void Text::SetLineSpacing(float spacing)
{
    _lineSpacing = spacing;
    Changed();
}

void Text::SetQuarterTurns(int turns)
{
    _quarterTurns = ((turns % 4) + 4) % 4;
    Changed();
}

std::string_view Text::PieceText(const TextPiece& piece) const
{
    return std::string_view(_runs[piece.Run].Text).substr(piece.Start, piece.Length);
}

std::string_view Text::LinkAt(Vector2 screenPoint) const
{
    for (const TextPiece& piece : _pieces)
        if (piece.WorldRect.Contains(screenPoint) && !_runs[piece.Run].Link.empty())
            return _runs[piece.Run].Link;
    return {};
}

void Text::Reparse()
{
    if (_richText)
        _runs = RichText::Parse(_text);
    else
        _runs.assign(1, TextRun{_text, std::nullopt, {}});
    Changed();
}

void Text::UpdateLines()
{
    const RectTransform* rectTransform = GetRectTransform();
    const IFont* font = GetFont();
    if (!rectTransform)
        return;
    const Rect rect = rectTransform->GetRect();
    const int pixelSize = PixelFontSize();
    if (!_linesDirty && rect == _laidOutRect && font == _laidOutFont && pixelSize == _laidOutPixelSize)
        return;
    _linesDirty = false;
    _laidOutRect = rect;
    _laidOutFont = font;
    _laidOutPixelSize = pixelSize;
    _pieces.clear();
    _lines.clear();
    if (!font)
    {
        if (!_warnedNoFont)
            Log::Warning(fmt::format("[Text] No font to lay out the text of '{0}'.", GetGameObject().Name()));
        _warnedNoFont = true;
        return;
    }
    if (_balanced && _wrapping)
        BreakBalancedLines(*font, rect.width, pixelSize);
    else
        BreakLines(*font, rect.width, pixelSize);
    PlacePieces(rect, pixelSize);
}

int Text::PixelFontSize() const
{
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * DrawState().Scale.y)));
}

// Glyphs do not scale linearly (hinting, whole pixel sizes), so the text is measured at the size it
// is drawn at; measuring at the unscaled size would misplace every run after the first on a line.
float Text::ToLocal(float pixels, int pixelSize) const
{
    const float scale = DrawState().Scale.x;
    // A text scaled to nothing shows nothing; any finite length serves until it grows again.
    if (scale <= 0)
        return pixels * static_cast<float>(_fontSize) / static_cast<float>(pixelSize);
    return pixels / scale;
}

void Text::OnLayout()
{
    const GraphicDrawState& state = DrawState();
    // A text nobody sees (on a screen hidden at alpha 0, in a faded group) is measured in the frame it shows.
    if (state.DrawColor.a <= 0)
        return;
    UpdateLines();
    const RectTransform* rectTransform = GetRectTransform();
    const Vector2 pivot = rectTransform ? Vector2(rectTransform->LocalToScreen({0, 0})) : Vector2{};
    const Color tint = Tint();
    for (TextPiece& piece : _pieces)
    {
        const Vector2 min = pivot + Vector2::Scale(piece.LocalRect.Min(), state.Scale);
        const Vector2 size = Vector2::Scale(piece.LocalRect.Size(), state.Scale);
        piece.WorldRect = {min.x, min.y, size.x, size.y};
        Color color = _runs[piece.Run].RunColor.value_or(GetColor()) * tint;
        color.a *= state.GroupAlpha;
        piece.DrawColor = color;
    }
}

void Text::BreakLines(const IFont& font, float width, int pixelSize)
{
    _lines.push_back({});
    float x = 0;
    for (size_t run = 0; run < _runs.size(); ++run)
    {
        if (x > 0)
            x = MeasureLastPiece(font, pixelSize);
        const std::string_view text = _runs[run].Text;
        for (size_t at = 0; at < text.size();)
        {
            if (text[at] == '\n')
            {
                _lines.push_back({});
                x = 0;
                ++at;
                continue;
            }
            const size_t end = TokenEnd(text, at);
            const bool space = IsSpace(text[at]);
            const float tokenWidth =
                ToLocal(font.MeasureWidth(text.substr(at, end - at), pixelSize), pixelSize);
            if (_wrapping && !space && x > 0 && x + tokenWidth > width)
            {
                _lines.push_back({});
                x = 0;
            }
            // Spaces that open a wrapped line are dropped, so that every line starts with a word.
            if (!(space && x == 0 && _lines.size() > 1))
            {
                AddPiece(run, at, end - at, x, tokenWidth);
                x += tokenWidth;
                if (!space)
                    _lines.back().Width = x;
            }
            at = end;
        }
    }
}

void Text::BreakBalancedLines(const IFont& font, float width, int pixelSize)
{
    BreakLines(font, width, pixelSize);
    const size_t count = _lines.size();
    if (count < 2)
        return;
    // The narrowest width with as many lines, to a pixel.
    float fits = width;
    float tooNarrow = 0;
    while (fits - tooNarrow > 1)
    {
        const float middle = (fits + tooNarrow) / 2;
        _pieces.clear();
        _lines.clear();
        BreakLines(font, middle, pixelSize);
        (_lines.size() == count ? fits : tooNarrow) = middle;
    }
    _pieces.clear();
    _lines.clear();
    BreakLines(font, fits, pixelSize);
}

// A piece is drawn as one string, which can be wider than its words measured one by one (their widths
// round apart): a run that goes on along the line starts where the drawn piece before it ends.
float Text::MeasureLastPiece(const IFont& font, int pixelSize)
{
    TextPiece& last = _pieces.back();
    last.LocalRect.width = ToLocal(font.MeasureWidth(PieceText(last), pixelSize), pixelSize);
    return last.LocalRect.x + last.LocalRect.width;
}

void Text::AddPiece(size_t run, size_t start, size_t length, float x, float width)
{
    const size_t line = _lines.size() - 1;
    if (!_pieces.empty())
    {
        TextPiece& last = _pieces.back();
        if (last.Run == run && last.Line == line && last.Start + last.Length == start)
        {
            last.Length += length;
            last.LocalRect.width = x + width - last.LocalRect.x;
            return;
        }
    }
    // The rectangle is relative to the line's left edge for now; PlacePieces moves it into place.
    _pieces.push_back({run, start, length, line, {x, 0, width, 0}, {}, {}});
}

void Text::PlacePieces(Rect rect, int pixelSize)
{
    const IFont* font = GetFont();
    const float lineHeight = ToLocal(font->LineHeight(pixelSize), pixelSize) * _lineSpacing;
    const Vector2 align = AlignmentFactors(_alignment);
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    const float top = rect.yMax() - (rect.height - blockHeight) * align.y;
    for (TextPiece& piece : _pieces)
    {
        const float lineLeft = rect.x + (rect.width - _lines[piece.Line].Width) * align.x;
        const float lineTop = top - lineHeight * static_cast<float>(piece.Line);
        piece.LocalRect = {lineLeft + piece.LocalRect.x, lineTop - lineHeight, piece.LocalRect.width,
                           lineHeight};
    }
}

} // namespace Engine
