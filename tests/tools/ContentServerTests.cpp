// ContentServerTests.cpp
// The content server against real HTTP requests on a loopback port, from well-behaved, slow,
// idle and hostile clients.
#include "tools/content-server/ContentServer.h"

#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <sys/time.h>
#include <thread>
#include <vector>

namespace Tools::Tests
{
namespace
{

// A loopback connection to `port`, or -1; reads on it give up after five seconds.
int Connect(int port)
{
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{5, 0};
    // Without this limit a server that neither answers nor closes would hang the test in `recv`;
    // with it `recv` returns -1 and `ReadAnswer` ends.
    setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    if (connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return socketFd;
    close(socketFd);
    return -1;
}

bool Send(int socketFd, std::string_view bytes)
{
    // `MSG_NOSIGNAL` turns a write to a connection the server has already closed into an error
    // instead of a SIGPIPE that would end the test process. A partial send counts as a failure
    // too.
    return send(socketFd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Collects bytes until the server closes the connection (0) or a read fails or times out (-1), and
// returns what arrived in either case. A connection the server keeps open therefore costs the full
// timeout.
std::string ReadAnswer(int socketFd)
{
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = recv(socketFd, buffer, sizeof(buffer), 0)) > 0;)
        answer.append(buffer, static_cast<size_t>(got));
    return answer;
}

// Sends `request` exactly as written, so the test controls every byte the server parses.
std::string RawRequest(int port, const std::string& request)
{
    const int socketFd = Connect(port);
    // Stays empty when the connection or the send fails, so a check for a status line then fails
    // as well.
    std::string answer;
    if (socketFd >= 0 && Send(socketFd, request))
        answer = ReadAnswer(socketFd);
    close(socketFd);
    return answer;
}

// Puts `target` into the request line unencoded and unnormalised, which lets a test send `..`,
// backslashes or broken escapes. `Connection: close` asks the server to end the connection, so
// that `ReadAnswer` need not wait for its timeout.
std::string RawGet(int port, const std::string& target)
{
    return RawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// Gives each test its own folder and a server on its own thread. The served root is `tree`;
// `secret.txt` lies beside it, so an answer containing it shows that a request got out of the
// root.
class ContentServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _folder.Write("tree/tarnisk/levels/max_level", "41\n");
        _folder.Write("tree/tarnisk/levels/data/41.json", R"({"number": 41})");
        // The length is given because the bytes include a zero, where a plain C string would end:
        // three marker bytes, the zero and `jpeg` make 8.
        _folder.Write("tree/tarnisk/dailychallenge/img/0229.jpg", std::string("\xFF\xD8\xFF\x00jpeg", 8));
        _folder.Write("secret.txt", "secret");
        // The link lies inside the tree but its target does not, so checking the path's text alone
        // would not stop it.
        std::filesystem::create_symlink(_folder.Path() / "secret.txt", _folder.Path() / "tree/tarnisk/link");
        // Port 0 lets the system pick a free port, which `Bind` returns. If binding fails, the
        // assertion leaves `SetUp` before the thread starts, which is why `TearDown` asks whether
        // it is joinable.
        const auto port = _server.Bind("127.0.0.1", 0);
        ASSERT_TRUE(port.has_value());
        _port = *port;
        _thread = std::thread([this] { _server.Listen(); });
    }

    void TearDown() override
    {
        // `Stop` has to come before the join, since the thread stays in `Listen` until then.
        _server.Stop();
        if (_thread.joinable())
            _thread.join();
    }

    // Declared before `_server`, whose initialiser uses its path, and so destroyed after it.
    TempFolder _folder;
    ContentServer _server{_folder.Path() / "tree", false};
    std::thread _thread;
    int _port = 0;
};

TEST_F(ContentServerTest, ServesTheTreeFilesByPathWithTheirContentTypes)
{
    // The case with `?cache=1` expects the same body and type as the one without: the query plays
    // no part in finding the file.
    const struct
    {
        std::string path;
        std::string body;
        std::string contentType;
    } cases[] = {
        {"/tarnisk/levels/max_level", "41\n", "text/plain; charset=utf-8"},
        {"/tarnisk/levels/data/41.json", R"({"number": 41})", "application/json"},
        {"/tarnisk/levels/data/41.json?cache=1", R"({"number": 41})", "application/json"},
        {"/tarnisk/dailychallenge/img/0229.jpg", std::string("\xFF\xD8\xFF\x00jpeg", 8), "image/jpeg"},
    };
    httplib::Client client("127.0.0.1", _port);
    for (const auto& c : cases)
    {
        const auto result = client.Get(c.path.c_str());
        // An assertion rather than an expectation, because a failed request has no response to
        // dereference below.
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->body, c.body) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType) << c.path;
    }
}

TEST_F(ContentServerTest, AnswersNotFoundForAnythingThatIsNotAFileInsideTheTree)
{
    // An absolute path, used in two ways below: for `/tmp/x/secret.txt` the targets would be
    // `//tmp/x/secret.txt` and `tmp/x/secret.txt`.
    const std::string secretPath = (_folder.Path() / "secret.txt").string();
    const std::string targets[] = {
        "/tarnisk/levels/data/42.json", // missing
        "/tarnisk/levels/data",         // a folder
        "/tarnisk/levels/data/",
        "/",
        "/../secret.txt",
        "/tarnisk/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/tarnisk/%2E%2E/%2e%2e/secret.txt",
        "/tarnisk%2flevels%2fmax_level",
        "/tarnisk%2Flevels/max_level",
        "/tarnisk%5clevels%5cmax_level",
        "/tarnisk\\levels\\max_level",
        "/tarnisk/levels/max_level%00.json",
        "/tarnisk/levels/max_level%",
        "/tarnisk/levels/max_level%2",
        "/" + secretPath,
        secretPath.substr(1), // no leading slash
        "/tarnisk//levels/max_level",
        "/tarnisk/./levels/max_level",
        "/tarnisk/link", // a symbolic link out of the tree
    };
    for (const auto& target : targets)
    {
        const std::string answer = RawGet(_port, target);
        // `rfind` with position 0 can match only at the start, so this tests how the answer
        // begins.
        EXPECT_EQ(answer.rfind("HTTP/1.1 404", 0), 0u) << target << "\n" << answer;
        // Catches the file's contents as well as an error page that repeats the requested path.
        EXPECT_EQ(answer.find("secret"), std::string::npos) << target;
        EXPECT_EQ(answer.find("41"), std::string::npos) << target;
    }
}

TEST_F(ContentServerTest, SlowAndIdleClientsDoNotHoldUpANormalRequest)
{
    std::vector<int> held;
    // These requests stop in the middle of a header, so the server is left waiting for the rest.
    for (int slow = 0; slow < 20; ++slow)
    {
        held.push_back(Connect(_port));
        Send(held.back(), "GET /tarnisk/levels/max_level HTTP/1.1\r\nH");
    }
    // With the 20 slow connections and the client's own this makes 221, below the 256 served at
    // once, so the normal request must succeed without any connection giving way.
    for (int idle = 0; idle < 200; ++idle)
        held.push_back(Connect(_port));
    httplib::Client client("127.0.0.1", _port);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    const auto result = client.Get("/tarnisk/levels/max_level");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "41\n");
    for (const int socketFd : held)
        close(socketFd);
}

TEST_F(ContentServerTest, AtTheCapTheOldestIdleConnectionGivesWayToTheNewOne)
{
    // 300 idle connections, more than the 256 served at once: the oldest 45 give way, one by one.
    constexpr int Idle = 300;
    std::vector<int> held;
    for (int idle = 0; idle < Idle; ++idle)
        held.push_back(Connect(_port));
    // The client connects last and brings the total to 301; 301 less 256 leaves the 45 that must
    // give way.
    httplib::Client client("127.0.0.1", _port);
    // Generous: under an emulator the server's 45 closings take seconds.
    client.set_read_timeout(std::chrono::seconds(10));
    const auto result = client.Get("/tarnisk/levels/max_level");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    char byte = 0;
    // A result of 0 means an orderly close with nothing sent. An answer would give 1 here, and a
    // connection still open would give -1 after the timeout.
    EXPECT_EQ(recv(held.front(), &byte, 1, 0), 0) << "the oldest was closed without an answer";
    pollfd newest{held.back(), POLLIN, 0};
    // With a timeout of 0 `poll` returns at once, and 0 means there is neither data nor a hang-up
    // to report.
    EXPECT_EQ(poll(&newest, 1, 0), 0) << "the newest is still waiting for its request";
    Send(held.back(), "GET /tarnisk/levels/max_level HTTP/1.1\r\n\r\n");
    EXPECT_EQ(ReadAnswer(held.back()).rfind("HTTP/1.1 200", 0), 0u);
    for (const int socketFd : held)
        close(socketFd);
}

TEST(ContentServer, EachRequestIsLoggedOnOneLineWithItsTimeItsPeerAndItsBytesEscaped)
{
    TempFolder folder;
    folder.Write("tree/a.json", "{}");
    // The log is switched on here; the fixture's server runs with it off, so this test builds its
    // own.
    ContentServer server(folder.Path() / "tree", true);
    const int port = server.Bind("127.0.0.1", 0).value_or(0);
    std::thread listening([&server] { server.Listen(); });
    testing::internal::CaptureStdout();
    RawRequest(port, "GET /a.json HTTP/1.1\r\n\r\n");
    // The target carries a line feed, quotes and an escape sequence that clears a terminal.
    // Written raw, it would add a second, invented log line with status 200.
    RawRequest(
        port,
        "GET /a\n2027-01-01T00:00:00.000Z 10.0.0.1:1 \"GET /forged HTTP/1.1\" 200\x1b[2J HTTP/1.1\r\n\r\n");
    // Stopping and joining before the capture is read ensures that the server thread has finished
    // writing its lines.
    server.Stop();
    listening.join();
    const std::string log = testing::internal::GetCapturedStdout();
    // In the raw strings `\\x0a` matches a backslash followed by `x0a`, while the separate `"\n"`
    // pieces match real line ends. The invented 200 must stay inside the quotes, with the true
    // status 400 after them. `regex_match` has to cover the whole log, so an extra line fails the
    // test.
    const std::regex expected(
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z 127\.0\.0\.1:\d+ "GET /a\.json HTTP/1\.1" 200)"
        "\n"
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z 127\.0\.0\.1:\d+ "GET /a\\x0a2027-01-01T00:00:00\.000Z 10\.0\.0\.1:1 )"
        R"(\\x22GET /forged HTTP/1\.1\\x22 200\\x1b\[2J HTTP/1\.1" 400)"
        "\n");
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST(ContentServer, RequestLinesOfAnotherShapeOrVersionAreRefused)
{
    // A refusal of 0 means the line is accepted. A line or version of the wrong shape gives 400,
    // as with `HTTP/1.garbage`; a well-formed version with another major number gives 505, as with
    // `HTTP/2.0`.
    const struct
    {
        const char* line;
        int refusal;
    } cases[] = {
        {"GET /a HTTP/1.1", 0},
        {"HEAD /a HTTP/1.0", 0},
        {"GET /a HTTP/1.garbage", 400},
        {"GET /a HTTP/1.", 400},
        {"GET /a HTTP/11", 400},
        {"GET /a http/1.1", 400},
        {"GET /a HTTP/2.0", 505},
        {"GET /a HTTP/0.9", 505},
        {"GET /a b HTTP/1.1", 400},
        {"GET  /a HTTP/1.1", 400},
        {" /a HTTP/1.1", 400},
        {"GET /a", 400},
        {"GET", 400},
        {"", 400},
    };
    for (const auto& c : cases)
    {
        // The parser is called without a server or a socket. The `Host` line after the request
        // line checks that parsing ends at the first line break.
        const RequestLine request = ContentServer::ParseRequestLine(std::string(c.line) + "\r\nHost: x\r\n");
        EXPECT_EQ(request.Refusal, c.refusal) << c.line;
        // A refused line leaves the target empty, even where a path could have been read from it.
        EXPECT_EQ(request.Target, c.refusal == 0 ? "/a" : "") << c.line;
    }
}

TEST_F(ContentServerTest, AMalformedVersionIsAnsweredBadRequestAndAnotherOneNotSupported)
{
    EXPECT_EQ(
        RawRequest(_port, "GET /tarnisk/levels/max_level HTTP/1.garbage\r\n\r\n").rfind("HTTP/1.1 400", 0),
        0u);
    EXPECT_EQ(RawRequest(_port, "GET /tarnisk/levels/max_level HTTP/2.0\r\n\r\n").rfind("HTTP/1.1 505", 0),
              0u);
}

TEST(ContentServer, AClientThatDoesNotFinishItsRequestInTimeIsAnsweredAndDropped)
{
    TempFolder folder;
    folder.Write("tree/a.json", "{}");
    ContentServer::Limits limits;
    // Short enough to keep the test quick, and well under the five seconds after which the
    // client's own read gives up.
    limits.ReadTimeout = std::chrono::milliseconds(300);
    ContentServer server(folder.Path() / "tree", false, limits);
    const int port = server.Bind("127.0.0.1", 0).value_or(0);
    std::thread listening([&server] { server.Listen(); });
    const int slow = Connect(port);
    // The request line is complete, but the blank line that ends the headers never comes.
    Send(slow, "GET /a.json HTTP/1.1\r\n");
    EXPECT_EQ(ReadAnswer(slow).rfind("HTTP/1.1 408", 0), 0u);
    close(slow);
    server.Stop();
    listening.join();
}

TEST_F(ContentServerTest, AnswersOnlyGetAndHeadAndRefusesOtherMethodsWithoutReadingTheirBody)
{
    const std::string head = RawRequest(_port, "HEAD /tarnisk/levels/max_level HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    // The length is that of the body a GET would return: `41` and a line feed make 3 bytes.
    EXPECT_NE(head.find("Content-Length: 3\r\n"), std::string::npos) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << "a HEAD answer has no body";
    // The body announced is never sent: an answer only comes if the server does not wait for it.
    const std::string body(1024, 'b');
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"})
    {
        // Just 1,024 of the announced 1,000,000,000 bytes are sent, so a server that read the body
        // first would not get to its answer.
        const std::string answer = RawRequest(
            _port, std::string(method) +
                       " /tarnisk/levels/max_level HTTP/1.1\r\nContent-Length: 1000000000\r\n\r\n" + body);
        EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << method << "\n" << answer;
        EXPECT_NE(answer.find("Allow: GET, HEAD\r\n"), std::string::npos) << method;
    }
}

TEST_F(ContentServerTest, RefusesRequestsWithTooManyOrTooLongHeaders)
{
    // The 150 headers come to 1,390 bytes together, so it is their number that must be refused.
    // The other case sends a single header of 20,480 characters, where it must be the length.
    std::string manyHeaders;
    for (int header = 0; header < 150; ++header)
        manyHeaders += "X-" + std::to_string(header) + ": v\r\n";
    const struct
    {
        const char* what;
        std::string headers;
    } cases[] = {{"150 headers", manyHeaders},
                 {"a header of 20 KB", "X-Long: " + std::string(20 * 1024, 'v') + "\r\n"}};
    for (const auto& c : cases)
    {
        const std::string answer =
            RawRequest(_port, "GET /tarnisk/levels/max_level HTTP/1.1\r\n" + c.headers + "\r\n");
        EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << c.what << "\n" << answer.substr(0, 200);
    }
    EXPECT_EQ(RawGet(_port, "/tarnisk/levels/max_level").rfind("HTTP/1.1 200", 0), 0u) << "still serving";
}

TEST(ContentServerResolve, RefusesEveryTargetThatLeavesTheTreeWithoutTouchingTheServer)
{
    TempFolder folder;
    folder.Write("tree/a/b.json", "{}");
    const auto root = folder.Path() / "tree";
    EXPECT_EQ(ContentServer::Resolve(root, "/a/b.json"), root / "a" / "b.json");
    // `%62` is an encoded `b`: escapes are decoded before the file is looked up, and an ordinary
    // letter is accepted.
    EXPECT_EQ(ContentServer::Resolve(root, "/a/%62.json"), root / "a" / "b.json");
    // `/a/../a/b.json` would end up inside the tree and is refused all the same, so the rule looks
    // at the segments and not just at where the path ends. `%2f` and `%5c` are an encoded slash
    // and backslash, which must not act as separators.
    for (const char* target : {"/a/../a/b.json", "/a%2fb.json", "/a/b.json/..", "a/b.json", "/a%5cb.json"})
        EXPECT_FALSE(ContentServer::Resolve(root, target).has_value()) << target;
}

} // namespace
} // namespace Tools::Tests
