// RichText.cpp
// The markup parser of texts.
#include "engine/ui/RichText.h"

namespace Engine
{

namespace
{

// Cuts markup into runs by walking from one bracket to the next. Parser keeps one stack of open
// colours and one of open links; ApplyTag pushes and pops them, and Append gives each piece of
// text the top of both. The stacks are independent, so colour and link tags may overlap without
// nesting, and a tag left open holds to the end.
std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

/** The value of a tag's argument: quotes around it are dropped. */
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

class Parser
{
public:
    std::vector<TextRun> Run(std::string_view markup)
    {
        size_t at = 0;
        while (at < markup.size())
        {
            const size_t open = markup.find('<', at);
            // With no bracket left, open is npos and the count is huge; substr cuts it to the rest
            // of the text.
            Append(markup.substr(at, open - at));
            if (open == std::string_view::npos)
                break;
            const size_t close = markup.find('>', open);
            if (close == std::string_view::npos || !ApplyTag(markup.substr(open + 1, close - open - 1)))
            {
                Append("<"); // not a tag of ours: the bracket is text
                // Only the bracket is consumed, so in "<<color=#FF0000>" the first one becomes
                // text and the tag behind it still works.
                at = open + 1;
                continue;
            }
            at = close + 1;
        }
        return std::move(_runs);
    }

private:
    bool ApplyTag(std::string_view tag)
    {
        if (tag == "/color")
            return Pop(_colors);
        if (tag == "/link")
            return Pop(_links);
        if (tag.starts_with("color="))
        {
            // A bad colour pushes nothing, so its later closing tag ends an enclosing colour
            // instead, or stays as text when none is open.
            const auto color = RichText::ParseHexColor(Unquoted(tag.substr(6)));
            if (color)
                _colors.push_back(*color);
            return color.has_value();
        }
        if (tag.starts_with("link="))
        {
            // Any id is accepted; an empty one gives runs that look unlinked.
            _links.emplace_back(Unquoted(tag.substr(5)));
            return true;
        }
        return false;
    }

    template <typename T> static bool Pop(std::vector<T>& stack)
    {
        if (stack.empty())
            return false;
        stack.pop_back();
        return true;
    }

    void Append(std::string_view text)
    {
        // Empty pieces between adjacent tags must not become runs: "a<color=#FF0000></color>b"
        // ends up as the single run "ab".
        if (text.empty())
            return;
        const std::optional<Color> color =
            _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
        const std::string_view link = _links.empty() ? std::string_view() : std::string_view(_links.back());
        if (!_runs.empty() && _runs.back().RunColor == color && _runs.back().Link == link)
        {
            _runs.back().Text += text;
            return;
        }
        _runs.push_back({std::string(text), color, std::string(link)});
    }

    std::vector<TextRun> _runs;
    std::vector<Color> _colors;
    std::vector<std::string> _links;
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup)
{
    return Parser().Run(markup);
}

std::optional<Color> RichText::ParseHexColor(std::string_view text)
{
    // The length test comes first, so empty text never reaches text[0].
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha stays 1 when only six digits follow: "#FF8000" gives 1, 128/255 (about 0.5), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        const auto high = HexDigit(text[1 + i * 2]);
        const auto low = HexDigit(text[2 + i * 2]);
        if (!high || !low)
            return std::nullopt;
        channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Engine
