// LoopbackServer.h
// A real HTTP server on 127.0.0.1 at a free port, running on its own threads for one test.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace EngineTests
{

/** Add routes to `Http` before `Start`; the server stops when the object goes away. */
class LoopbackServer final
{
public:
    LoopbackServer() = default;
    ~LoopbackServer()
    {
        Stopping = true;
        Http.stop();
        if (_thread.joinable())
            _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Start()
    {
        // Answers leave at once (no waiting for acknowledgements), and every kept-alive
        // connection has a thread of its own, as with a real server.
        Http.set_tcp_nodelay(true);
        Http.new_task_queue = [] { return new httplib::ThreadPool(64); };
        _port = Http.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { Http.listen_after_bind(); });
        while (!Http.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    httplib::Server Http;
    /** Set when the server stops: handlers that stall end then. */
    std::atomic<bool> Stopping = false;

private:
    int _port = 0;
    std::thread _thread;
};

} // namespace EngineTests
