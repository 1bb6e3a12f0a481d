// RichText.h
// Splits rich-text markup into runs of plain text with a colour and a link.
#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/** A stretch of text with one colour and one link. */
struct TextRun
{
    std::string Text;
    /** The colour a `<color>` tag gave it, or none for the text's own colour. */
    std::optional<Color> RunColor;
    /** The id of the `<link>` around it, or empty. */
    std::string Link;
};

/** The markup of texts: `<color=#RRGGBB>` (or `#RRGGBBAA`) … `</color>` and `<link="id">` … `</link>`,
 * nestable. */
class RichText final
{
public:
    /**
     * Splits `markup` into runs in reading order; neighbouring runs never share both colour and
     * link. Anything that is not one of the tags above, including a malformed tag, stays as text.
     */
    static std::vector<TextRun> Parse(std::string_view markup);
    /** \returns the colour of "#RRGGBB" or "#RRGGBBAA", or none. */
    static std::optional<Color> ParseHexColor(std::string_view text);
};

} // namespace Engine
