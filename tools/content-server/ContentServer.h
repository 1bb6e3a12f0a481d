// ContentServer.h
// Serves a published content tree over HTTP: a URL's path is the file's path inside the tree.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Tools
{

/** What one connection may take of the content server. */
struct ContentServerLimits
{
    /** The time a client has to send its request line and headers, from its connection. */
    std::chrono::milliseconds ReadTimeout{10000};
    /** Connections served at once; one beyond them is closed at once. */
    int MaxConnections = 256;
    /** The request line and the headers together. */
    size_t MaxHeadBytes = size_t{16} * 1024;
    int MaxHeaders = 100;
};

/**
 * A static file server for the content tree, for development and tests. Production serves the
 * same tree from any static web server or CDN, so this one adds nothing a plain server lacks:
 * files by path for GET and HEAD, their content types, 404 for everything else. Every connection
 * carries one request and closes after its answer. It must still not fall over on loopback: each
 * connection has its own thread and a deadline for its request, so slow or idle clients cannot
 * starve the others, and a request's head is bounded in size and header count.
 */
class ContentServer final
{
public:
    using Limits = ContentServerLimits;

    /** Serves the files under `root`; prints one line per request when `logRequests` is set. */
    ContentServer(std::filesystem::path root, bool logRequests, Limits limits = {});
    /** Stops and waits for the connections still being served. */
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
    void Serve(int connection) const;

    std::filesystem::path _root;
    bool _logRequests;
    Limits _limits;
    int _listener = -1;
    std::atomic<bool> _stopping = false;
    std::mutex _mutex;
    std::condition_variable _connectionEnded;
    int _connections = 0;
};

} // namespace Tools
