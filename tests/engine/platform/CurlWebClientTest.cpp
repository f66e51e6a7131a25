#include "engine/platform/CurlWebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::ClosedPort;
using test::LoopbackServer;

class CurlWebClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::bypassProxies(); }

    // Polls as a frame loop would, with a bound so a fault cannot hang the test.
    static std::chrono::steady_clock::duration run(CurlWebClient& client, const WebRequest& request,
                                                   std::chrono::seconds bound = 5s) {
        auto start = std::chrono::steady_clock::now();
        while (!request.isDone() && std::chrono::steady_clock::now() - start < bound) {
            client.poll();
            std::this_thread::sleep_for(2ms);
        }
        return std::chrono::steady_clock::now() - start;
    }
};

TEST_F(CurlWebClientTest, OkAnswerGivesItsBody) {
    LoopbackServer server(test::httpAnswer("200 OK", "7-4-2024/9:05:30\n"));
    CurlWebClient client;
    auto request = client.get(server.url());
    EXPECT_FALSE(request->isDone());
    run(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->statusCode(), 200);
    EXPECT_EQ(request->text(), "7-4-2024/9:05:30\n");
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(CurlWebClientTest, OnlyTwoHundredsSucceed) {
    struct Case {
        std::string statusLine;
        long status;
        bool ok;
    };
    for (const Case& c :
         {Case{"204 No Content", 204, true}, Case{"301 Moved Permanently", 301, false},
          Case{"404 Not Found", 404, false}, Case{"500 Internal Server Error", 500, false}}) {
        SCOPED_TRACE(c.statusLine);
        LoopbackServer server(test::httpAnswer(c.statusLine, c.ok ? "" : "nothing here"));
        CurlWebClient client;
        auto request = client.get(server.url());
        run(client, *request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->succeeded(), c.ok);
        EXPECT_EQ(request->statusCode(), c.status);
        if (!c.ok) {
            EXPECT_NE(request->error().find("HTTP status " + std::to_string(c.status)),
                      std::string::npos)
                << request->error();
            EXPECT_NE(request->error().find(server.url()), std::string::npos) << request->error();
        }
    }
}

TEST_F(CurlWebClientTest, RefusedConnectionFails) {
    ClosedPort port;
    CurlWebClient client;
    auto request = client.get(port.url());
    run(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_NE(request->error().find(port.url()), std::string::npos) << request->error();
}

TEST_F(CurlWebClientTest, StalledServerTimesOut) {
    LoopbackServer server("", /*stall=*/true);
    CurlWebClient client(CurlWebClient::Timeouts{300ms, 300ms});
    auto request = client.get(server.url());
    auto took = run(client, *request);
    ASSERT_TRUE(request->isDone()) << "no time-out within the bound";
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 3s);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(CurlWebClientTest, BodyOverOneKibibyteFails) {
    struct Case {
        const char* name;
        std::size_t size;
        bool withLength;
        bool ok;
    };
    for (const Case& c : {Case{"exactly the cap", 1024, true, true},
                          Case{"announced by its length", 1025, true, false},
                          Case{"without a length", 4000, false, false}}) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(test::httpAnswer("200 OK", std::string(c.size, 'x'), c.withLength));
        CurlWebClient client;
        auto request = client.get(server.url());
        run(client, *request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->succeeded(), c.ok) << request->error();
        if (c.ok) {
            EXPECT_EQ(request->text().size(), c.size);
        } else {
            EXPECT_NE(request->error().find("larger than 1024 bytes"), std::string::npos)
                << request->error();
        }
    }
}

TEST_F(CurlWebClientTest, OtherSchemesFailAtOnce) {
    CurlWebClient client;
    for (const char* url : {"ftp://127.0.0.1/date", "file:///etc/hostname", "gopher://x", "",
                            "127.0.0.1/date", "http://"}) {
        SCOPED_TRACE(url);
        auto request = client.get(url);
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find("only http:// and https://"), std::string::npos)
            << request->error();
    }
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(CurlWebClientTest, ClosingTheClientFailsRequestsUnderWay) {
    LoopbackServer server("", /*stall=*/true);
    std::shared_ptr<WebRequest> request;
    {
        CurlWebClient client;
        request = client.get(server.url());
        client.poll();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
}

}  // namespace
}  // namespace engine
