// Text.h
// A graphic that lays out text in its rectangle: font, size, colour, alignment, wrapping, rich text.
#pragma once

#include "engine/core/Revision.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class IFont;

/** Where text sits in its rectangle. */
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

/** A piece of one run on one line, placed by the last layout pass. */
struct TextPiece
{
    /** The run it belongs to (index into `Text::Runs()`). */
    size_t Run = 0;
    /** Its bytes within the run's text. */
    size_t Start = 0;
    size_t Length = 0;
    size_t Line = 0;
    /** Its line box in the text's local space (relative to the pivot). */
    Rect LocalRect;
    /** Its line box in screen pixels. */
    Rect WorldRect;
    /** The colour to draw it: the run's colour or the text's, × tint × group alpha. */
    Color DrawColor;
};

/**
 * Text in a rectangle. With rich text on (the default) `<color=#RRGGBB>` and `<link="id">` tags
 * split it into runs; lines break at spaces when wrapping is on, and always at "\n". The lines are
 * laid out again only when the text, its font settings or its rectangle's size change, so an
 * unchanged text costs only the placing of its pieces on screen; a text drawn at alpha 0 is not laid
 * out until it shows. The font is the text's own, or else the UI's default font.
 */
class Text final : public Graphic
{
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const IFont* GetFont() const;
    void SetFont(const IFont* font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool Wrapping() const { return _wrapping; }
    void SetWrapping(bool wrapping);
    /** Wrapped lines are made as even as the same number of lines allows, so no last word stands alone. */
    bool BalancedWrapping() const { return _balanced; }
    void SetBalancedWrapping(bool balanced);
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);
    /** Distance between lines as a multiple of the font's line height. */
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    /**
     * How many quarter turns clockwise the text is drawn turned by (0 to 3), each line about its
     * own middle: meant for a line alone, an icon's glyph above all. The lines are laid out
     * unturned; only the drawing turns.
     */
    int QuarterTurns() const { return _quarterTurns; }
    void SetQuarterTurns(int turns);

    const std::vector<TextRun>& Runs() const { return _runs; }
    /** The placed pieces of the last layout pass that saw it drawn above alpha 0, line by line. */
    const std::vector<TextPiece>& Pieces() const { return _pieces; }
    /** The text of a piece. */
    std::string_view PieceText(const TextPiece& piece) const;
    /**
     * The whole font size in screen pixels that the text is measured and drawn at: the size × the
     * world scale, rounded, at least 1.
     */
    int PixelFontSize() const;
    /** The link id under a screen point by the last layout pass, or empty. */
    std::string_view LinkAt(Vector2 screenPoint) const;

    /**
     * The revision of the text's runs and settings (`NextRevision`), renewed by every change to them:
     * with it, a piece's run, start and length name the same characters.
     */
    uint64_t Revision() const { return _revision; }

    /** Lays the lines out now if anything changed (the layout pass calls it). */
    void UpdateLines();

protected:
    void OnLayout() override;

private:
    struct Line
    {
        float Width = 0;
    };

    void Changed()
    {
        _linesDirty = true;
        _revision = NextRevision();
    }
    void Reparse();
    void BreakLines(const IFont& font, float width, int pixelSize);
    /** Breaks the lines at the narrowest width that keeps the number of lines of `width`. */
    void BreakBalancedLines(const IFont& font, float width, int pixelSize);
    void PlacePieces(Rect rect, int pixelSize);
    /** Turns a length measured at `pixelSize` into the text's local units. */
    float ToLocal(float pixels, int pixelSize) const;
    void AddPiece(size_t run, size_t start, size_t length, float x, float width);
    /** Measures the last piece whole. \returns where it ends. */
    float MeasureLastPiece(const IFont& font, int pixelSize);

    std::string _text;
    const IFont* _font = nullptr;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrapping = true;
    bool _balanced = false;
    bool _richText = true;
    float _lineSpacing = 1;
    int _quarterTurns = 0;

    std::vector<TextRun> _runs;
    std::vector<TextPiece> _pieces;
    std::vector<Line> _lines;
    bool _linesDirty = true;
    uint64_t _revision = NextRevision();
    Rect _laidOutRect;
    const IFont* _laidOutFont = nullptr;
    int _laidOutPixelSize = 0;
    bool _warnedNoFont = false;
};

} // namespace Engine
