// ContentServer.h
// Serves a published content tree over HTTP: a URL's path is the file's path inside the tree.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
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
    /**
     * Connections served at once; one beyond them takes the place of the oldest that is not sending
     * an answer (still reading its request, or done), or is closed at once when every one is.
     */
    int MaxConnections = 256;
    /** The request line and the headers together. */
    size_t MaxHeadBytes = size_t{16} * 1024;
    int MaxHeaders = 100;
};

/** What a request line asks for: its method, its target, or the status that refuses it (0 when none). */
struct RequestLine
{
    std::string Method;
    std::string Target;
    int Refusal = 0;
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

    /**
     * Reads the request line, the head's first line: "METHOD TARGET HTTP/1.x", one space apart. A line
     * of another shape or a malformed version is refused with 400, another major version with 505.
     */
    static RequestLine ParseRequestLine(std::string_view head);
    /** `bytes` as one line of printable ASCII: any other byte, a quote and a backslash as "\xHH". */
    static std::string Escaped(std::string_view bytes);

private:
    /** A connection being served, by the order of acceptance. */
    struct Slot
    {
        int Connection = -1;
        bool Answering = false;
    };

    /** Takes `connection` on, making room at the cap: its slot, or none when it must be closed at once. */
    std::optional<uint64_t> Admit(int connection);
    /** Makes the oldest connection that is not answering give way; false when every one is. */
    bool EvictOldestIdle();
    void SetAnswering(uint64_t id, bool answering);
    void Release(uint64_t id, int connection);
    void Serve(uint64_t id, int connection, const std::string& peer);

    std::filesystem::path _root;
    bool _logRequests;
    Limits _limits;
    int _listener = -1;
    std::atomic<bool> _stopping = false;
    std::mutex _mutex;
    std::condition_variable _connectionEnded;
    /** The threads serving a connection, those that gave way and still end included. */
    int _connections = 0;
    /** The connections that count against the cap, the oldest first. */
    std::map<uint64_t, Slot> _slots;
    uint64_t _nextSlot = 0;
};

} // namespace Tools
