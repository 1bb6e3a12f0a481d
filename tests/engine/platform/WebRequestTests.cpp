// WebRequestTests.cpp
// Web requests against a real loopback server: bodies, errors, faults, routines and aborts.
#include "engine/platform/WebRequest.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequestPump.h"
#include "engine/routine/Routine.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>

namespace
{

using Engine::WebRequest;

// Builds a body that depends on its size alone, so the server and the checks can each compute it.
// The letters run a, h, o, v, c and so on, and since 7 and 26 share no factor they repeat only
// after 26 bytes. A lost or shifted piece therefore shows up unless it is a multiple of 26 long.
std::string BodyOf(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7) % 26);
    return body;
}

// Pairs a loopback server, whose handlers run on threads of their own, with an application whose
// frames the test drives by hand. A request moves on while frames run, so tests send it, run
// frames until it is done and then look at its result. Each route stands for one kind of answer: a
// body of a chosen size, an error status, a delay, a broken connection or a redirect.
class WebRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& http = server.Http;
        http.Get(R"(/file/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(BodyOf(std::stoul(request.matches[1])), "application/octet-stream");
        });
        http.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("h\xC3\xA9llo", "text/plain");
        });
        http.Get("/empty",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
        http.Get("/404", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        http.Get("/500", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        // Holds the answer back for at most 100 x 50 ms = 5 seconds, well past the one-second
        // time-outs used below. Looking at Stopping in each round lets the server shut down
        // without waiting for the rest.
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 100 && !server.Stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.set_content("too late", "text/plain");
        });
        // 1.2 seconds is just longer than a one-second time-out, so a limit left over from an
        // earlier request would break this answer.
        http.Get("/late", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            response.set_content("late", "text/plain");
        });
        // Announces 10000 bytes but delivers 3000 and then gives up, which leaves the client 7000
        // short.
        http.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                10000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0)
                        return false; // the connection goes down after the first part of the body
                    const std::string part = BodyOf(3000);
                    sink.write(part.data(), part.size());
                    return true;
                });
        });
        http.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/text");
        });
        // Leads away from HTTP, to a protocol the client has to refuse even though the first
        // address was fine.
        http.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("ftp://127.0.0.1/file");
        });
        http.Get("/counted", [this](const httplib::Request&, httplib::Response& response) {
            ++counted;
            response.set_content("counted", "text/plain");
        });
        // Answers with the client's own port, which tells a test whether two requests came over
        // the same connection.
        http.Get("/port", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::to_string(request.remote_port), "text/plain");
        });
        // The routes are all in place before the server starts taking requests.
        server.Start();
    }

    // Runs frames until `done` or about `seconds` of real time went by.
    template <typename Done> void RunFramesUntil(Done done, double seconds = 10)
    {
        // The limit is in real time, so a transfer that hangs ends in a failed check and not in a
        // stuck test. Running out of time is not reported here, so callers check their condition
        // again afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            application.RunFrames(1);
            // The short pause gives the server's threads room to work between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    void Fetch(WebRequest& request)
    {
        request.Send();
        RunFramesUntil([&] { return request.IsDone(); });
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    std::atomic<int> counted = 0; // before the server, whose handlers count until it stops
    // Members are destroyed in reverse order, so the application and its transfers are gone before
    // the server stops.
    EngineTests::LoopbackServer server;
    Engine::Application application;
    EngineTests::TempFolder folder;
};

TEST_F(WebRequestTest, ABodyGoesToMemoryOrToAFileInNewFolders)
{
    WebRequest text(server.Url("/text"));
    Fetch(text);
    EXPECT_FALSE(text.IsNetworkError());
    EXPECT_FALSE(text.IsHttpError());
    EXPECT_EQ(text.ResponseCode(), 200);
    EXPECT_EQ(text.Error(), "");
    EXPECT_EQ(text.Text(), "h\xC3\xA9llo");

    // Neither folder exists yet, so the request has to create both on the way to its file.
    const std::string target = folder / "common/deeper/12.jpg";
    for (const size_t size : {40000u, 1000u}) // the second, shorter body overwrites the first
    {
        WebRequest file(server.Url("/file/" + std::to_string(size)));
        file.SetTargetFile(target);
        Fetch(file);
        EXPECT_FALSE(file.IsNetworkError() || file.IsHttpError()) << file.Error();
        // A body that goes to a file is not kept in memory as well, unless SetKeepsBody asks for
        // it as below.
        EXPECT_EQ(file.Text(), "");
        EXPECT_EQ(Engine::Files::ReadAllText(target), BodyOf(size));
    }
    WebRequest kept(server.Url("/file/150000"));
    kept.SetTargetFile(target);
    kept.SetKeepsBody(true);
    Fetch(kept);
    EXPECT_EQ(kept.Text(), BodyOf(150000));
    EXPECT_EQ(Engine::Files::ReadAllText(target), BodyOf(150000));
}

TEST_F(WebRequestTest, AnEmptyBodyIsASuccessAndStillWritesItsFile)
{
    const std::string target = folder / "empty.json";
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the request starts. As no body bytes arrive, the file has to be emptied without a
    // single write of data.
    std::ofstream(target) << "old contents";
    WebRequest request(server.Url("/empty"));
    request.SetTargetFile(target);
    Fetch(request);
    EXPECT_FALSE(request.IsNetworkError() || request.IsHttpError());
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(Engine::Files::ReadAllText(target), "");
}

TEST_F(WebRequestTest, ErrorsAreFlaggedWithTheirText)
{
    // A network error and an HTTP error are separate outcomes, and the status is whatever arrived
    // before the failure. It is 0 where no answer came, 200 for /cut, whose headers got through
    // before the body broke off, and 302 for the refused redirect. Port 99999 is above the highest
    // possible port, 65535, so that address fails as malformed.
    const struct
    {
        std::string url;
        bool networkError;
        long status;
        std::string errorStart;
    } cases[] = {
        {server.Url("/404"), false, 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/500"), false, 500, "HTTP/1.1 500 Internal Server Error"},
        {"http://127.0.0.1:1/closed", true, 0, "Failed to connect to 127.0.0.1 port 1"},
        {server.Url("/cut"), true, 200, "transfer closed with 7000 bytes remaining to read"},
        {"http://127.0.0.1:99999/malformed", true, 0, "URL using bad/illegal format"},
        {"not an address", true, 0, "URL using bad/illegal format"}, // refused before any look-up
        {"ftp://127.0.0.1/file", true, 0, "Protocol \"ftp\" not supported"},
        {server.Url("/redirect-ftp"), true, 302, "Protocol \"ftp\" not supported"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        WebRequest request(c.url, 5);
        Fetch(request);
        EXPECT_EQ(request.IsNetworkError(), c.networkError);
        // Only a status from 400 up is an HTTP error, so /cut with 200 and the redirect with 302
        // count as network errors alone.
        EXPECT_EQ(request.IsHttpError(), c.status >= 400);
        EXPECT_EQ(request.ResponseCode(), c.status);
        // Only the start is compared, because the rest of a transfer error's text can vary, for
        // example with the time it took.
        EXPECT_TRUE(request.Error().starts_with(c.errorStart)) << request.Error();
    }
}

// The pump hands a finished transfer's curl handle to the next request: nothing of a failed one (its
// target file, limit, time-out, error text, a connection that went down) may reach the request after it.
TEST_F(WebRequestTest, ARequestAfterAFailureOnAReusedHandleIsWhole)
{
    // The probe sets no file, limit or time-out of its own, so anything left over from the failed
    // request would show in its result.
    const auto plainText = [&] {
        WebRequest next(server.Url("/text"));
        Fetch(next);
        EXPECT_FALSE(next.IsNetworkError() || next.IsHttpError()) << next.Error();
        EXPECT_EQ(next.ResponseCode(), 200);
        EXPECT_EQ(next.Text(), "h\xC3\xA9llo");
    };
    const std::string target = folder / "failed";
    // Each path fails in its own way: by status, by a broken connection, by a body over the limit,
    // by the time-out and by a refused connection.
    for (const std::string path : {"/404", "/cut", "/file/5000", "/stall", "closed"})
    {
        SCOPED_TRACE(path);
        {
            // The inner block destroys the failing request before the next one is sent.
            WebRequest failing(path == "closed" ? "http://127.0.0.1:1/closed" : server.Url(path), 1);
            failing.SetTargetFile(target);
            failing.SetKeepsBody(true);
            // 5000 bytes exceed this limit, while the 3000 that /cut delivers stay below it, so
            // /cut still fails through its connection.
            failing.SetMaxBodyBytes(4000);
            Fetch(failing);
            EXPECT_TRUE(failing.IsNetworkError() || failing.IsHttpError());
        }
        // Removes whatever the failed request left behind. If the file exists again afterwards,
        // the next request wrote to the old target.
        Engine::Files::Delete(target);
        plainText();
        EXPECT_FALSE(Engine::Files::Exists(target));
    }
    auto aborted = std::make_unique<WebRequest>(server.Url("/stall"));
    aborted->SetTargetFile(target);
    aborted->Send();
    // A few frames let the transfer get under way, so the reset below breaks off a running
    // request.
    application.RunFrames(3);
    aborted.reset();
    plainText();
    // Without a time-out of its own, the request after a one-second one waits as long as the answer takes.
    WebRequest shortTimeOut(server.Url("/text"), 1);
    Fetch(shortTimeOut);
    // A time-out of 0 means none, so the 1.2 seconds of /late must pass although the request
    // before it was limited to one.
    WebRequest noTimeOut(server.Url("/late"), 0);
    Fetch(noTimeOut);
    EXPECT_EQ(noTimeOut.Text(), "late") << noTimeOut.Error();
}

TEST_F(WebRequestTest, AStalledServerHitsTheTimeOut)
{
    WebRequest request(server.Url("/stall"), 1);
    Fetch(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_TRUE(request.Error().starts_with("Operation timed out after")) << request.Error();
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndConnectionsReused)
{
    WebRequest redirected(server.Url("/redirect"));
    Fetch(redirected);
    EXPECT_EQ(redirected.ResponseCode(), 200);
    EXPECT_EQ(redirected.Text(), "h\xC3\xA9llo");
    WebRequest first(server.Url("/port"));
    Fetch(first);
    WebRequest second(server.Url("/port"));
    Fetch(second);
    EXPECT_EQ(first.Text(), second.Text()); // the same client port: one connection
}

TEST_F(WebRequestTest, ManyRequestsInFlightWhileFramesRun)
{
    // The 24 bodies grow from 1000 to 47000 bytes. Requests with an even number write to files and
    // those with an odd number stay in memory, so both kinds are in flight together.
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (size_t i = 0; i < 24; ++i)
    {
        requests.push_back(
            std::make_unique<WebRequest>(server.Url("/file/" + std::to_string(1000 + i * 2000))));
        if (i % 2 == 0)
            requests.back()->SetTargetFile(folder / ("many/" + std::to_string(i)));
        requests.back()->Send();
    }
    const auto& pump = application.GetService<Engine::WebRequestPump>();
    EXPECT_GT(pump.ActiveCount(), 0u);
    const int64_t firstFrame = Engine::Time::frameCount();
    RunFramesUntil([&] { return pump.ActiveCount() == 0; });
    // The frame count must have grown while the transfers ran, which shows that they do not hold
    // up the frame loop.
    EXPECT_GT(Engine::Time::frameCount(), firstFrame);
    for (size_t i = 0; i < requests.size(); ++i)
    {
        ASSERT_TRUE(requests[i]->IsDone());
        EXPECT_FALSE(requests[i]->IsNetworkError()) << requests[i]->Error();
        // A missing file makes value() throw, which fails the test instead of comparing against an
        // empty text.
        const std::string body =
            i % 2 == 0 ? Engine::Files::ReadAllText(folder / ("many/" + std::to_string(i))).value()
                       : requests[i]->Text();
        EXPECT_EQ(body, BodyOf(1000 + i * 2000)) << i;
    }
}

TEST_F(WebRequestTest, RequestsSentBeforeTheFirstFrameGoOnTheWireAfterIt)
{
    WebRequest request(server.Url("/counted"));
    request.Send();
    auto dropped = std::make_unique<WebRequest>(server.Url("/counted"));
    dropped->Send();
    const auto& pump = application.GetService<Engine::WebRequestPump>();
    // Requests that are still held back count as active, just like those on the wire.
    EXPECT_EQ(pump.ActiveCount(), 2u);
    dropped.reset(); // a held request goes away like one on the wire
    EXPECT_EQ(pump.ActiveCount(), 1u);
    // The time between frames carries transfers, but none before the first frame has been drawn.
    application.IdleUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
    EXPECT_FALSE(request.IsDone());
    // The server's own counter proves that nothing was sent, which the request's state alone could
    // not show.
    EXPECT_EQ(counted, 0);

    application.RunFrames(1);
    RunFramesUntil([&] { return request.IsDone(); });
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Text(), "counted");
    // Exactly one hit means the dropped request did not reach the server later either.
    EXPECT_EQ(counted, 1);
}

TEST_F(WebRequestTest, DestroyingARequestMidTransferAbortsIt)
{
    auto request = std::make_unique<WebRequest>(server.Url("/stall"));
    request->SetTargetFile(folder / "partial");
    request->Send();
    application.RunFrames(3);
    const auto& pump = application.GetService<Engine::WebRequestPump>();
    EXPECT_EQ(pump.ActiveCount(), 1u);
    // Destroying the request is the way to abort it, and the pump must let go of it at once,
    // without another frame.
    request.reset();
    EXPECT_EQ(pump.ActiveCount(), 0u);
    application.RunFrames(3); // the pump carries on without it
}

TEST_F(WebRequestTest, ARequestIsSentOnceAndWithoutAnApplicationFailsAtOnce)
{
    WebRequest request(server.Url("/text"));
    Fetch(request);
    // Sending a finished request again does nothing: no transfer becomes active and the earlier
    // text stays.
    request.Send();
    EXPECT_EQ(application.GetService<Engine::WebRequestPump>().ActiveCount(), 0u);
    EXPECT_EQ(request.Text(), "h\xC3\xA9llo");

    WebRequest badTarget(server.Url("/text"));
    std::ofstream(folder / "file") << "x";
    badTarget.SetTargetFile(folder / "file/inside"); // a file stands where a folder should
    // The target is opened inside Send, so the request is already done, with its error, before any
    // frame has run.
    badTarget.Send();
    EXPECT_TRUE(badTarget.IsDone());
    EXPECT_TRUE(badTarget.IsNetworkError());
    EXPECT_TRUE(badTarget.Error().starts_with("Could not create " + (folder / "file/inside")))
        << badTarget.Error();
}

// Has no behaviour of its own. It gives StartRoutine a component to tie a routine to.
class Downloader final : public Engine::Component
{
};

// Both lists grow together: frames[i] is the frame in which bodies[i] was complete.
struct Chain
{
    std::vector<std::string> bodies;
    std::vector<int64_t> frames;
};

// Server and chain are held by reference across the waits, so both must outlive the routine. Each
// request is a local of one round and is destroyed before the next is created.
Engine::Routine DownloadOneAfterAnotherRoutine(EngineTests::LoopbackServer& server, int count, Chain& chain)
{
    for (int i = 0; i < count; ++i)
    {
        WebRequest request(server.Url("/file/" + std::to_string(100 + i)));
        co_await request.Send();
        chain.bodies.push_back(request.Text());
        chain.frames.push_back(Engine::Time::frameCount());
    }
}

TEST_F(WebRequestTest, ARoutineResumesInTheFrameOfTheCompletionSoAChainCostsFewFrames)
{
    // Ten round trips have to fit into the budget of a single frame. With a tight budget the chain
    // could spread over several frames and fail the last check.
    application.GetService<Engine::WebRequestPump>().SetFrameBudget(1.0); // generous: no timing luck here
    Engine::GameObject& object = application.GetScene().CreateObject("Downloader");
    Downloader& downloader = object.AddComponent<Downloader>();
    Chain chain;
    Engine::StartRoutine(downloader, DownloadOneAfterAnotherRoutine(server, 10, chain));
    RunFramesUntil([&] { return chain.bodies.size() == 10; });
    ASSERT_EQ(chain.bodies.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(chain.bodies[i], BodyOf(100 + i));
    // Frame numbers never fall along the chain, so comparing the first with the last covers all
    // those between.
    EXPECT_EQ(chain.frames.front(), chain.frames.back()); // all ten in one frame
}

// The request lives in the routine's own frame. Ending the routine while it waits therefore
// destroys the request, and resumed becomes true only if the wait is completed.
Engine::Routine WaitOnStallRoutine(EngineTests::LoopbackServer& server, bool& resumed)
{
    WebRequest request(server.Url("/stall"));
    co_await request.Send();
    resumed = true;
}

TEST_F(WebRequestTest, ARoutineStoppedWhileWaitingReleasesItsRequest)
{
    Engine::GameObject& object = application.GetScene().CreateObject("Downloader");
    Downloader& downloader = object.AddComponent<Downloader>();
    bool resumed = false;
    Engine::StartRoutine(downloader, WaitOnStallRoutine(server, resumed));
    application.RunFrames(2);
    const auto& pump = application.GetService<Engine::WebRequestPump>();
    EXPECT_EQ(pump.ActiveCount(), 1u);
    // The object is switched off while the server still stalls, so it is the stop and not an
    // answer that ends the request.
    object.SetActive(false);
    application.RunFrames(1); // the routine stops at the next routine step
    EXPECT_EQ(pump.ActiveCount(), 0u);
    // Two further frames give a wrongly kept routine the chance to resume before the flag is
    // checked.
    application.RunFrames(2);
    EXPECT_FALSE(resumed);
}

TEST(WebRequestEscape, EscapesTheListedCharactersSpacesAndBytesOutsidePrintableAscii)
{
    // A space becomes a plus, and other escaped bytes become % with two lowercase hex digits.
    // Escaping goes byte by byte, so the two UTF-8 bytes of ü give %c3%bc. The zero byte is built
    // with an explicit length, because a plain C string would end before it.
    const struct
    {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"abcXYZ019-_.~*()", "abcXYZ019-_.~*()"},
        {"a b", "a+b"},
        {"@&;:<=>?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3d%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {std::string("\x01\x1f\x7f", 3), "%01%1f%7f"},
        {std::string("\0", 1), "%00"},
        {"https://example.test/über?q=1&r=a b", "https%3a%2f%2fexample.test%2f%c3%bcber%3fq%3d1%26r%3da+b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebRequest::EscapeUrl(c.text), c.escaped) << c.text;
}

} // namespace
