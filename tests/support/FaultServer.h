// FaultServer.h
// A content server on 127.0.0.1 that serves a folder as it is, except that the requests it is told
// to spoil get one fault: the ways a server, a proxy or a network breaks downloads in the field.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace EngineTests
{

enum class Fault
{
    None,
    NotFound,       // 404
    ServerError,    // 500
    HtmlPage,       // 200 with a portal's or a proxy's page
    CutBody,        // 200 with the first half of the file, its length declared as such
    EmptyBody,      // 200 with nothing
    Stall,          // the request is read and never answered
    CutConnection,  // the whole length declared, half the body sent, then the connection closed
    Trickle,        // the answer sent one byte every 100 ms
    Refused,        // every connection refused, whatever its path
    PastSizeCap,    // the file followed by 9 MiB of padding, past any download's limit
    RedirectLoop,   // 302 to the same address
    RedirectToFile, // 302 to the file's own path on this machine, as a file: address
};

class FaultServer final
{
public:
    explicit FaultServer(std::filesystem::path root) : _root(std::move(root))
    {
        Listen();
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~FaultServer()
    {
        _stopping = true;
        _acceptor.join();
        const std::lock_guard lock(_mutex);
        for (auto& connection : _connections)
            connection.join();
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    /** Spoils every request whose path ends with `pathSuffix` (a refusal spoils every connection). */
    void Inject(Fault fault, std::string pathSuffix)
    {
        {
            const std::lock_guard lock(_mutex);
            _fault = fault;
            _suffix = std::move(pathSuffix);
        }
        // A refusal, or its healing, holds once this returns: the accept loop closes or reopens the
        // listening socket within a few milliseconds, and a connection in between would be served.
        while (_listening == (fault == Fault::Refused))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    /** From now on every request is answered as the folder holds it. */
    void Heal() { Inject(Fault::None, ""); }

    /** How many requests (or refused connections) met the fault. */
    int Spoiled() const { return _spoiled; }

private:
    static constexpr size_t MaxRequestBytes = 8 * 1024;

    void Listen()
    {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(_listener, 64);
    }

    Fault CurrentFault(std::string_view path)
    {
        const std::lock_guard lock(_mutex);
        return _fault != Fault::None && (_fault == Fault::Refused || path.ends_with(_suffix)) ? _fault
                                                                                              : Fault::None;
    }

    // A refusal closes the listening socket, so that connecting fails at once as with no server;
    // healing opens it again on the same port.
    void AcceptLoop()
    {
        while (!_stopping)
        {
            const bool refusing = CurrentFault("") == Fault::Refused;
            if (refusing != (_listener < 0))
            {
                if (refusing)
                {
                    close(_listener);
                    _listener = -1;
                    ++_spoiled;
                }
                else
                    Listen();
                _listening = !refusing;
            }
            if (_listener < 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            pollfd waiting{_listener, POLLIN, 0};
            if (poll(&waiting, 1, 5) <= 0)
                continue;
            const int client = accept(_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::lock_guard lock(_mutex);
            _connections.emplace_back([this, client] {
                Serve(client);
                close(client);
            });
        }
        if (_listener >= 0)
            close(_listener);
    }

    // Waits for readable bytes, or the end, in short slices; false when stopping or the peer left.
    bool WaitReadable(int client) const
    {
        while (!_stopping)
        {
            pollfd waiting{client, POLLIN, 0};
            if (poll(&waiting, 1, 10) > 0)
                return true;
        }
        return false;
    }

    static std::optional<std::string> RequestPath(const std::string& request)
    {
        const size_t start = request.find(' ');
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos || request.compare(0, start, "GET") != 0)
            return std::nullopt;
        return request.substr(start + 1, end - start - 1);
    }

    std::optional<std::string> ReadFile(const std::string& path) const
    {
        if (path.find("..") != std::string::npos)
            return std::nullopt;
        std::ifstream in(_root / path.substr(1), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string Head(const std::string& status, size_t length, const std::string& extra = "")
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n" + extra + "\r\n";
    }

    static bool Send(int client, std::string_view bytes)
    {
        while (!bytes.empty())
        {
            const ssize_t sent = send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }

    void Serve(int client)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < MaxRequestBytes)
        {
            if (!WaitReadable(client))
                return;
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
        }
        const auto path = RequestPath(request);
        if (!path)
        {
            Send(client, Head("400 Bad Request", 0));
            return;
        }
        const Fault fault = CurrentFault(*path);
        if (fault != Fault::None)
            ++_spoiled;
        const auto file = ReadFile(*path);
        if (!file || fault == Fault::NotFound)
        {
            Send(client, Head("404 Not Found", 0));
            return;
        }
        Answer(client, fault, *path, *file);
    }

    void Answer(int client, Fault fault, const std::string& path, const std::string& file)
    {
        const std::string html = "<!DOCTYPE html><html><body><h1>Sign in to continue</h1></body></html>";
        switch (fault)
        {
        case Fault::ServerError:
            Send(client, Head("500 Internal Server Error", 0));
            return;
        case Fault::HtmlPage:
            Send(client, Head("200 OK", html.size(), "Content-Type: text/html\r\n") + html);
            return;
        case Fault::CutBody:
            Send(client, Head("200 OK", file.size() / 2) + file.substr(0, file.size() / 2));
            return;
        case Fault::EmptyBody:
            Send(client, Head("200 OK", 0));
            return;
        case Fault::Stall:
        {
            char sink[256];
            while (WaitReadable(client))
                if (recv(client, sink, sizeof(sink), 0) <= 0)
                    return;
            return;
        }
        case Fault::CutConnection:
            Send(client, Head("200 OK", file.size()) + file.substr(0, file.size() / 2));
            return;
        case Fault::Trickle:
            for (const char byte : Head("200 OK", file.size()) + file)
            {
                if (_stopping || !Send(client, std::string_view(&byte, 1)))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return;
        case Fault::PastSizeCap:
        {
            const std::string padded = file + std::string(9 * 1024 * 1024, ' ');
            Send(client, Head("200 OK", padded.size()) + padded);
            return;
        }
        case Fault::RedirectLoop:
            Send(client, Head("302 Found", 0, "Location: " + BaseUrl() + path + "\r\n"));
            return;
        case Fault::RedirectToFile:
            Send(client,
                 Head("302 Found", 0, "Location: file://" + (_root / path.substr(1)).string() + "\r\n"));
            return;
        default:
            Send(client, Head("200 OK", file.size()) + file);
        }
    }

    std::filesystem::path _root;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    /** Whether the listening socket is open, as the accept loop last left it. */
    std::atomic<bool> _listening = true;
    std::atomic<int> _spoiled = 0;
    std::mutex _mutex;
    Fault _fault = Fault::None;
    std::string _suffix;
    std::thread _acceptor;
    std::vector<std::thread> _connections;
};

} // namespace EngineTests
