#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/CurlWebClient.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

TEST(WebAddress, CredentialsNeverReachAMessage) {
    struct Case {
        const char* address;
        const char* printed;
    };
    const Case cases[] = {
        {"http://user:secret@127.0.0.1:8080/date", "http://***@127.0.0.1:8080/date"},
        {"https://user@host/x", "https://***@host/x"},
        {"http://a@b:pa@ss@host?q=1", "http://***@host?q=1"},
        {"ftp://u:p@host", "ftp://***@host"},
        // An @ after the host belongs to the path or the query.
        {"http://host/mail@example", "http://host/mail@example"},
        {"http://host?to=a@b", "http://host?to=a@b"},
        {"http://u:p\n@host\x01", "http://***@host\\x01"},
        {"no scheme user:pw@host", "no scheme user:pw@host"},
    };
    for (const Case& c : cases) EXPECT_EQ(printableAddress(c.address), c.printed) << c.address;
}

TEST(WebAddress, AFailedRequestDoesNotShowThePassword) {
    test::ClosedPort port;
    std::string url = port.url();
    url.insert(url.find("://") + 3, "player:hunter2@");
    CurlWebClient client;
    auto request = client.get(url);
    const auto start = std::chrono::steady_clock::now();
    while (!request->isDone() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error().find("hunter2"), std::string::npos) << request->error();
    EXPECT_NE(request->error().find("***@127.0.0.1"), std::string::npos) << request->error();
}

}  // namespace
}  // namespace engine
