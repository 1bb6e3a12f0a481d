// ContentServer.h
// Serves a published content tree over HTTP: a URL's path is the file's path inside the tree.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tools
{

/**
 * A static file server for the content tree, for development and tests. Production serves the
 * same tree from any static web server or CDN, so this one adds nothing a plain server lacks:
 * files by path, their content types, 404 for everything else.
 */
class ContentServer final
{
public:
    /** Serves the files under `root`; prints one line per request when `logRequests` is set. */
    ContentServer(std::filesystem::path root, bool logRequests);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    /**
     * Binds `host`:`port`; port 0 takes any free port.
     * \returns the bound port, or none when the address cannot be bound.
     */
    std::optional<int> Bind(const std::string& host, int port);
    /** Serves requests until `Stop` is called; call after a successful `Bind`. */
    void Listen();
    /** Ends `Listen`; safe from any thread. */
    void Stop();

    /**
     * The file a request target names, or none when it names nothing inside the tree.
     * `target` is the raw request target, before percent-decoding.
     */
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view target);
    /** The content type for a file of the tree, by its extension. */
    static std::string_view ContentType(const std::filesystem::path& file);

private:
    void Serve(const httplib::Request& request, httplib::Response& response) const;

    std::filesystem::path _root;
    httplib::Server _server;
};

} // namespace Tools
