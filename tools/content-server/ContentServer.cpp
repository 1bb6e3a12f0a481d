// ContentServer.cpp
// Serves a published content tree over HTTP: a URL's path is the file's path inside the tree.
#include "tools/content-server/ContentServer.h"

#include "engine/platform/Files.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

namespace Tools
{
namespace
{

// One path segment, percent-decoded; none for a broken escape.
std::optional<std::string> DecodeSegment(std::string_view raw)
{
    std::string decoded;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != '%')
        {
            decoded += raw[i];
            continue;
        }
        if (i + 2 >= raw.size())
            return std::nullopt;
        unsigned int code = 0;
        const auto [end, error] = std::from_chars(raw.data() + i + 1, raw.data() + i + 3, code, 16);
        if (error != std::errc() || end != raw.data() + i + 3)
            return std::nullopt;
        decoded += static_cast<char>(code);
        i += 2;
    }
    return decoded;
}

// A segment that could step out of its folder or name something other than one entry in it.
bool IsUnsafeSegment(const std::string& segment)
{
    return segment.empty() || segment == "." || segment == ".." ||
           segment.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root)
{
    std::error_code error;
    const auto canonicalFile = std::filesystem::canonical(file, error);
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error)
        return false;
    const auto [rootEnd, fileAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalFile.begin(), canonicalFile.end());
    return rootEnd == canonicalRoot.end();
}

} // namespace

ContentServer::ContentServer(std::filesystem::path root, bool logRequests) : _root(std::move(root))
{
    // Each answer leaves at once: with Nagle's algorithm on, a body written after its headers
    // waits for the client's delayed acknowledgement, some 10 ms per file on loopback.
    _server.set_tcp_nodelay(true);
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
    if (logRequests)
        _server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            fmt::print("{} {} {}\n", request.method, request.target, response.status);
            std::fflush(stdout);
        });
}

ContentServer::~ContentServer()
{
    Stop();
}

std::optional<int> ContentServer::Bind(const std::string& host, int port)
{
    if (port == 0)
    {
        const int bound = _server.bind_to_any_port(host);
        return bound > 0 ? std::optional<int>(bound) : std::nullopt;
    }
    return _server.bind_to_port(host, port) ? std::optional<int>(port) : std::nullopt;
}

void ContentServer::Listen()
{
    _server.listen_after_bind();
}

void ContentServer::Stop()
{
    _server.stop();
}

std::optional<std::filesystem::path> ContentServer::Resolve(const std::filesystem::path& root,
                                                            std::string_view target)
{
    const std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path.size() < 2 || path.front() != '/')
        return std::nullopt;
    std::filesystem::path file = root;
    size_t start = 1;
    while (start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        const auto segment = DecodeSegment(path.substr(start, end - start));
        if (!segment || IsUnsafeSegment(*segment))
            return std::nullopt;
        file /= *segment;
        start = end + 1;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || !IsInside(file, root))
        return std::nullopt;
    return file;
}

std::string_view ContentServer::ContentType(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".json")
        return "application/json";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".png")
        return "image/png";
    if (extension.empty() || extension == ".txt")
        return "text/plain; charset=utf-8"; // the master file has no extension
    return "application/octet-stream";
}

void ContentServer::Serve(const httplib::Request& request, httplib::Response& response) const
{
    const auto file = Resolve(_root, request.target);
    const auto body = file ? Engine::Files::ReadAllBytes(file->string()) : std::nullopt;
    if (!body)
    {
        response.status = 404;
        response.set_content("Not found\n", "text/plain; charset=utf-8");
        return;
    }
    response.status = 200;
    response.set_content(reinterpret_cast<const char*>(body->data()), body->size(),
                         std::string(ContentType(*file)));
}

} // namespace Tools
