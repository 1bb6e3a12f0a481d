// ContentServer.cpp
// Serves a published content tree over HTTP: a URL's path is the file's path inside the tree.
#include "tools/content-server/ContentServer.h"

#include "engine/platform/Files.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>

namespace Tools
{
namespace
{

using SteadyClock = std::chrono::steady_clock;

// Request parsing, the head's trimming and the log all split at this sequence; a bare line feed
// does not end a line here.
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";
constexpr std::string_view PlainText = "text/plain; charset=utf-8";

// One path segment, percent-decoded; none for a broken escape.
std::optional<std::string> DecodeSegment(std::string_view raw)
{
    // Works on one segment after the split at slashes, so an escaped slash lands inside the
    // result, where IsUnsafeSegment refuses it, instead of making a new segment.
    std::string decoded;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != '%')
        {
            decoded += raw[i];
            continue;
        }
        // An escape needs two more characters: "%2" at the end has i + 2 equal to the size and is
        // refused, while "%20" just fits.
        if (i + 2 >= raw.size())
            return std::nullopt;
        unsigned int code = 0;
        const auto [end, error] = std::from_chars(raw.data() + i + 1, raw.data() + i + 3, code, 16);
        // Comparing the end as well refuses a half-valid escape: "%4g" parses as 4 without an
        // error but stops one character early.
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
    // Checked on the decoded text, so "%2e%2e" is caught as "..". The explicit length 3 keeps the
    // NUL in the searched set; without it the view would end before that character.
    return segment.empty() || segment == "." || segment == ".." ||
           segment.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos;
}

// Compares the paths with symbolic links resolved, so a link inside the tree that points elsewhere
// is refused, which checking the segments alone could not do.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root)
{
    std::error_code error;
    const auto canonicalFile = std::filesystem::canonical(file, error);
    // This call resets the error of the one before. A file that failed to resolve is still
    // refused, because its empty path matches no component of the root.
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error)
        return false;
    // Compares whole components, not characters: with root /srv/tree, the file /srv/tree2/a
    // differs at the second component, though its text begins with the root's.
    const auto [rootEnd, fileAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalFile.begin(), canonicalFile.end());
    return rootEnd == canonicalRoot.end();
}

std::string_view Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 431:
        return "Request Header Fields Too Large";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Error";
    }
}

// The two views own nothing, so they must point at text that outlives the response, as the string
// literals used here do. Each line in ExtraHeaders must carry its own line end, since Serve puts
// it straight before the Connection header.
struct Response
{
    int Status = 0;
    std::string_view ContentType = PlainText;
    std::vector<uint8_t> Body;
    std::string_view ExtraHeaders;
};

Response Plain(int status, std::string_view text, std::string_view extraHeaders = "")
{
    return {status, PlainText, std::vector<uint8_t>(text.begin(), text.end()), extraHeaders};
}

// Every outcome but Closed gets an answer from Serve; after Closed there is nobody left to answer.
enum class HeadRead : int32_t
{
    Complete = 0,
    TimedOut = 1,
    TooLarge = 2,
    Closed = 3
};

// Reads up to the blank line that ends the request's head, within the connection's deadline;
// whatever follows it (a body) stays unread or is dropped.
HeadRead ReadHead(int connection, const ContentServer::Limits& limits, std::string& head)
{
    // One deadline covers the whole head, so a client that sends a byte now and then gains no
    // extra time with each byte.
    const auto deadline = SteadyClock::now() + limits.ReadTimeout;
    char buffer[4096];
    while (head.find(HeadEnd) == std::string::npos)
    {
        // Stops a head that never ends. One read can overshoot the limit by up to a buffer, so the
        // size is checked again once the end is found.
        if (head.size() > limits.MaxHeadBytes)
            return HeadRead::TooLarge;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        pollfd ready{connection, POLLIN, 0};
        // The remaining time is tested first because poll takes a negative timeout as a wait
        // without end.
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) == 0)
            return HeadRead::TimedOut;
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return HeadRead::Closed;
        head.append(buffer, static_cast<size_t>(got));
    }
    // Keeps the line end of the last header and drops the blank line and whatever follows. Each
    // line then ends in exactly one line feed, which the count below needs.
    head.resize(head.find(HeadEnd) + LineEnd.size());
    const auto lines = static_cast<int>(std::count(head.begin(), head.end(), '\n'));
    // One of the lines is the request line: "GET /a HTTP/1.1" followed by two headers gives three
    // line feeds and counts as two headers.
    return head.size() > limits.MaxHeadBytes || lines - 1 > limits.MaxHeaders ? HeadRead::TooLarge
                                                                              : HeadRead::Complete;
}

// Loops because send may take only part of the data. It gives up on the first failure, which
// includes the send timeout that Serve sets for a client that stops reading.
bool SendAll(int connection, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and by default end the whole process.
        const ssize_t sent = send(connection, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Closing with request bytes still unread would reset the connection and could drop the answer
// before the client reads it, so the rest is read and dropped first, for a bounded time.
void DrainAfterAnswer(int connection)
{
    // Ends only the sending side, so the client sees the end of the answer while its remaining
    // bytes can still be read.
    shutdown(connection, SHUT_WR);
    const auto deadline = SteadyClock::now() + std::chrono::seconds(1);
    char buffer[4096];
    size_t dropped = 0;
    // The loop ends at whichever comes first: one second, about 1 MiB dropped, or the client
    // closing its side.
    while (dropped < size_t{1024} * 1024)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        pollfd ready{connection, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0)
            break;
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        dropped += static_cast<size_t>(got);
    }
}

// Only GET and HEAD are served; any other method is refused without reading its body.
Response Answer(const std::filesystem::path& root, const std::string& method, const std::string& target)
{
    if (method != "GET" && method != "HEAD")
        return Plain(405, "Method not allowed\n", "Allow: GET, HEAD\r\n");
    const auto file = ContentServer::Resolve(root, target);
    // An unresolved target and an unreadable file both leave this empty and give the same 404.
    // HEAD reads the file too, because Serve takes Content-Length from the body.
    auto body = file ? Engine::Files::ReadAllBytes(file->string()) : std::nullopt;
    if (!body)
        return Plain(404, "Not found\n");
    // A body exists only when the file was resolved, so the file can be dereferenced here.
    return {200, ContentServer::ContentType(*file), std::move(*body), ""};
}

// The wall clock in UTC to the millisecond, as the log shows it.
std::string UtcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // Connection threads log at the same time; gmtime_r fills the caller's struct, where gmtime
    // would share one buffer between them.
    gmtime_r(&seconds, &utc);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The tm struct counts years from 1900 and months from 0, hence the two corrections.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

std::string PeerOf(const sockaddr_in& address)
{
    // The "?" stays in the log line if the address cannot be turned into text.
    char host[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address.sin_addr, host, sizeof(host));
    return fmt::format("{}:{}", host, ntohs(address.sin_port));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

ContentServer::ContentServer(std::filesystem::path root, bool logRequests, Limits limits)
    : _root(std::move(root)), _logRequests(logRequests), _limits(limits)
{
}

// The connection threads are detached and use this object, so it waits for their count to reach
// zero. It does not wait for Listen: a thread running that must have returned from it before the
// server is destroyed.
ContentServer::~ContentServer()
{
    Stop();
    std::unique_lock lock(_mutex);
    _connectionEnded.wait(lock, [this] { return _connections == 0; });
    if (_listener >= 0)
        close(_listener);
}

// Call it once per server, with a port from 0 to 65535, as the value is narrowed to 16 bits. After
// a failure the socket, if one was made, stays in _listener until the destructor closes it.
std::optional<int> ContentServer::Bind(const std::string& host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Takes numeric IPv4 addresses only; a name such as "localhost" is not looked up and gives
    // none.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return std::nullopt;
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    // Lets a restarted server bind its port again while connections of the previous run still
    // linger in TIME_WAIT.
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    socklen_t length = sizeof(address);
    // The order matters: getsockname comes last and overwrites the address with the one really
    // bound, which is how port 0 turns into the number the system picked.
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(_listener, SOMAXCONN) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::nullopt;
    return ntohs(address.sin_port);
}

// Accepts on the calling thread and gives each admitted connection a thread of its own, which runs
// Serve and then Release. Admission happens before the thread starts, so the destructor's count
// already includes it.
void ContentServer::Listen()
{
    while (!_stopping)
    {
        pollfd ready{_listener, POLLIN, 0};
        // Stop only sets a flag and does not wake this wait, so the 100 ms timeout bounds how long
        // the loop takes to notice it.
        if (poll(&ready, 1, 100) <= 0)
            continue;
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        const int connection =
            accept4(_listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const auto id = Admit(connection);
        if (!id)
        {
            close(connection);
            continue;
        }
        // The captures are copies, since the loop's variables are gone while the thread still
        // runs. Release must follow every Serve, early returns included, or the slot and the count
        // would never be given back.
        std::thread([this, id = *id, connection, peer = PeerOf(address)] {
            Serve(id, connection, peer);
            Release(id, connection);
        }).detach();
    }
}

// At the default cap of 256, the 257th connection gets in only if an idle one can be evicted. The
// evicted thread still counts in _connections until it ends, so that number can pass the cap for a
// moment.
std::optional<uint64_t> ContentServer::Admit(int connection)
{
    const std::lock_guard lock(_mutex);
    if (static_cast<int>(_slots.size()) >= _limits.MaxConnections && !EvictOldestIdle())
        return std::nullopt;
    // Ids only grow, so the map's key order is the order of acceptance, which EvictOldestIdle
    // relies on.
    const uint64_t id = _nextSlot++;
    _slots.emplace(id, Slot{connection, false});
    ++_connections;
    return id;
}

// The caller must hold _mutex, as Admit does; locking it again here would deadlock.
bool ContentServer::EvictOldestIdle()
{
    // With slot 0 answering and slots 1 and 2 idle, slot 1 gives way. Only shutdown is used on it,
    // because the descriptor still belongs to its thread and is closed in Release.
    const auto oldest =
        std::find_if(_slots.begin(), _slots.end(), [](const auto& slot) { return !slot.second.Answering; });
    if (oldest == _slots.end())
        return false;
    // Its thread sees the end of its connection at once, and closes it.
    shutdown(oldest->second.Connection, SHUT_RDWR);
    _slots.erase(oldest);
    return true;
}

void ContentServer::SetAnswering(uint64_t id, bool answering)
{
    const std::lock_guard lock(_mutex);
    // An evicted connection has no slot any more, so a missing id is expected; looking it up with
    // find avoids creating an entry for it again.
    if (const auto slot = _slots.find(id); slot != _slots.end())
        slot->second.Answering = answering;
}

void ContentServer::Release(uint64_t id, int connection)
{
    // Closed under the lock once out of the slots, so that no eviction reaches a number reused since.
    const std::lock_guard lock(_mutex);
    // Does nothing for an evicted connection, whose slot is already gone, but its thread still has
    // to be counted down below.
    _slots.erase(id);
    close(connection);
    --_connections;
    // Notified with the mutex held, so the destructor cannot wake and destroy the condition
    // variable during this call.
    _connectionEnded.notify_all();
}

void ContentServer::Stop()
{
    // Nothing sets this back to false, so a stopped server does not listen again.
    _stopping = true;
}

std::optional<std::filesystem::path> ContentServer::Resolve(const std::filesystem::path& root,
                                                            std::string_view target)
{
    // Cuts the query and fragment off before decoding, so an escaped "%3F" stays part of the
    // file's name.
    const std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path.size() < 2 || path.front() != '/')
        return std::nullopt;
    std::filesystem::path file = root;
    size_t start = 1;
    // The "<=" lets a trailing slash yield one last empty segment, which is refused: in "/a/"
    // start becomes 3, equal to the size. For "/a/b" it goes 1, 3, 5 and the loop ends after "b".
    while (start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        const auto segment = DecodeSegment(path.substr(start, end - start));
        if (!segment || IsUnsafeSegment(*segment))
            return std::nullopt;
        // Appending an absolute path would replace what was built so far; the refusal of slashes
        // above rules that out.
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
    // The comparison is case-sensitive, so ".JPG" falls through to the generic type at the end.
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

RequestLine ContentServer::ParseRequestLine(std::string_view head)
{
    const std::string_view line = head.substr(0, head.find(LineEnd));
    const size_t methodEnd = line.find(' ');
    // For "GET /a HTTP/1.1" the two ends are 3 and 6. A line without a first space carries npos
    // along, which the test below refuses.
    const size_t targetEnd = methodEnd == std::string_view::npos ? methodEnd : line.find(' ', methodEnd + 1);
    RequestLine request;
    // Refuses an empty method, a missing or empty target and a third space, so two spaces in a row
    // fail as well.
    if (methodEnd == 0 || targetEnd == std::string_view::npos || targetEnd == methodEnd + 1 ||
        line.find(' ', targetEnd + 1) != std::string_view::npos)
    {
        request.Refusal = 400;
        return request;
    }
    const std::string_view version = line.substr(targetEnd + 1);
    // The length is tested first, which keeps the fixed indexes in range. "HTTP/1.0" passes,
    // "HTTP/2.0" gets 505 and "HTTP/x.1" gets 400.
    if (version.size() != 8 || !version.starts_with("HTTP/") || !IsDigit(version[5]) || version[6] != '.' ||
        !IsDigit(version[7]))
        request.Refusal = 400;
    else if (version[5] != '1')
        request.Refusal = 505;
    else
    {
        request.Method = line.substr(0, methodEnd);
        request.Target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    }
    return request;
}

std::string ContentServer::Escaped(std::string_view bytes)
{
    std::string escaped;
    escaped.reserve(bytes.size());
    for (const char c : bytes)
    {
        // Where char is signed, bytes from 0x80 up would be negative and format wrongly without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        // A line feed becomes \x0a. Escaping the backslash too keeps that apart from a request
        // that literally contains those four characters.
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\')
            escaped += fmt::format("\\x{:02x}", byte);
        else
            escaped += c;
    }
    return escaped;
}

void ContentServer::Serve(uint64_t id, int connection, const std::string& peer)
{
    // Each answer leaves at once: with Nagle's algorithm on, a body written after its headers
    // waits for the client's delayed acknowledgement, some 10 ms per file on loopback.
    const int noDelay = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000. A total of zero
    // would mean no timeout at all.
    const timeval sendTimeout{static_cast<time_t>(_limits.ReadTimeout.count() / 1000),
                              static_cast<suseconds_t>(_limits.ReadTimeout.count() % 1000 * 1000)};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    std::string head;
    const HeadRead read = ReadHead(connection, _limits, head);
    if (read == HeadRead::Closed)
        return;
    // From here the connection cannot be evicted, so a newcomer does not cut off an answer on its
    // way.
    SetAnswering(id, true);
    const RequestLine request = ParseRequestLine(head);
    Response response;
    // The outcome of the read is judged before the parsed line: a timed-out or oversized head may
    // be cut short, and its refusal would hide the real cause.
    if (read == HeadRead::TimedOut)
        response = Plain(408, "Request timeout\n");
    else if (read == HeadRead::TooLarge)
        response = Plain(431, "Request header fields too large\n");
    else if (request.Refusal == 505)
        response = Plain(505, "HTTP version not supported\n");
    else if (request.Refusal != 0)
        response = Plain(400, "Bad request\n");
    else
        response = Answer(_root, request.Method, request.Target);
    if (_logRequests)
    {
        // One line whatever the request holds: its bytes could otherwise forge lines or reach the terminal.
        fmt::print("{} {} \"{}\" {}\n", UtcNow(), peer, Escaped(head.substr(0, head.find(LineEnd))),
                   response.Status);
        std::fflush(stdout);
    }
    // Content-Length is the full body's size for HEAD as well, although its body is not sent.
    const std::string statusAndHeaders = fmt::format(
        "HTTP/1.1 {0} {1}\r\nContent-Type: {2}\r\nContent-Length: {3}\r\n{4}Connection: close\r\n\r\n",
        response.Status, Reason(response.Status), response.ContentType, response.Body.size(),
        response.ExtraHeaders);
    if (SendAll(connection, statusAndHeaders.data(), statusAndHeaders.size()) && request.Method != "HEAD")
        SendAll(connection, response.Body.data(), response.Body.size());
    // The answer is out, so the connection may be evicted again while it only drains.
    SetAnswering(id, false);
    DrainAfterAnswer(connection);
}

} // namespace Tools
