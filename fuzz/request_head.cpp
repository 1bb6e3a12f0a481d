// request_head.cpp
// Fuzz target: the content server's request head, its request line read and its bytes escaped for
// the log.
#include "fuzz/support/Fields.h"
#include "tools/content-server/ContentServer.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

/** The bytes an escaped text stands for; fails on anything the escaping cannot have written. */
std::string Unescaped(std::string_view escaped)
{
    std::string bytes;
    for (size_t i = 0; i < escaped.size(); ++i)
    {
        const char c = escaped[i];
        if (c < 0x20 || c > 0x7E || c == '"')
            Fail("an escaped log text holds a byte that is not printable", escaped);
        if (c != '\\')
        {
            bytes += c;
            continue;
        }
        unsigned int code = 0;
        if (i + 4 > escaped.size())
            Fail("a cut escape", escaped);
        const auto [end, error] = std::from_chars(escaped.data() + i + 2, escaped.data() + i + 4, code, 16);
        if (escaped[i + 1] != 'x' || error != std::errc() || end != escaped.data() + i + 4)
            Fail("a broken escape", escaped);
        bytes += static_cast<char>(code);
        i += 3;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view head = Fuzz::Text(data, size);
    if (Unescaped(Tools::ContentServer::Escaped(head)) != head)
        Fail("the log's escaping loses bytes", head);
    const Tools::RequestLine request = Tools::ContentServer::ParseRequestLine(head);
    if (request.Refusal != 0 && request.Refusal != 400 && request.Refusal != 505)
        Fail("an unknown refusal", head);
    if (request.Refusal != 0)
        return 0;
    // Accepted: "METHOD TARGET HTTP/1.D", neither of the first two empty or holding a space.
    const std::string_view line = head.substr(0, head.find("\r\n"));
    const std::string start = request.Method + " " + request.Target + " ";
    if (request.Method.empty() || request.Target.empty() || request.Method.find(' ') != std::string::npos ||
        request.Target.find(' ') != std::string::npos || !line.starts_with(start) ||
        line.size() != start.size() + 8 || !line.substr(start.size()).starts_with("HTTP/1."))
        Fail("an accepted request line of another shape", head);
    return 0;
}
