// ContentServerTests.cpp
// The content server against real HTTP requests on a loopback port.
#include "tools/content-server/ContentServer.h"

#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace Tools::Tests
{
namespace
{

// Sends `target` exactly as written, so the test controls every byte the server parses.
std::string RawGet(int port, const std::string& target)
{
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        const std::string request =
            "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        send(socketFd, request.data(), request.size(), 0);
        char buffer[4096];
        for (ssize_t got; (got = recv(socketFd, buffer, sizeof(buffer), 0)) > 0;)
            answer.append(buffer, static_cast<size_t>(got));
    }
    close(socketFd);
    return answer;
}

class ContentServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _folder.Write("tree/tarnisk/levels/max_level", "41\n");
        _folder.Write("tree/tarnisk/levels/data/41.json", R"({"number": 41})");
        _folder.Write("tree/tarnisk/dailychallenge/img/0229.jpg", std::string("\xFF\xD8\xFF\x00jpeg", 8));
        _folder.Write("secret.txt", "secret");
        std::filesystem::create_symlink(_folder.Path() / "secret.txt", _folder.Path() / "tree/tarnisk/link");
        const auto port = _server.Bind("127.0.0.1", 0);
        ASSERT_TRUE(port.has_value());
        _port = *port;
        _thread = std::thread([this] { _server.Listen(); });
    }

    void TearDown() override
    {
        _server.Stop();
        if (_thread.joinable())
            _thread.join();
    }

    TempFolder _folder;
    ContentServer _server{_folder.Path() / "tree", false};
    std::thread _thread;
    int _port = 0;
};

TEST_F(ContentServerTest, ServesTheTreeFilesByPathWithTheirContentTypes)
{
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
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->body, c.body) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType) << c.path;
    }
}

TEST_F(ContentServerTest, AnswersNotFoundForAnythingThatIsNotAFileInsideTheTree)
{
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
        EXPECT_EQ(answer.rfind("HTTP/1.1 404", 0), 0u) << target << "\n" << answer;
        EXPECT_EQ(answer.find("secret"), std::string::npos) << target;
        EXPECT_EQ(answer.find("41"), std::string::npos) << target;
    }
}

TEST(ContentServerResolve, RefusesEveryTargetThatLeavesTheTreeWithoutTouchingTheServer)
{
    TempFolder folder;
    folder.Write("tree/a/b.json", "{}");
    const auto root = folder.Path() / "tree";
    EXPECT_EQ(ContentServer::Resolve(root, "/a/b.json"), root / "a" / "b.json");
    EXPECT_EQ(ContentServer::Resolve(root, "/a/%62.json"), root / "a" / "b.json");
    for (const char* target : {"/a/../a/b.json", "/a%2fb.json", "/a/b.json/..", "a/b.json", "/a%5cb.json"})
        EXPECT_FALSE(ContentServer::Resolve(root, target).has_value()) << target;
}

} // namespace
} // namespace Tools::Tests
