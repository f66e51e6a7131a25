#include "engine/platform/ModuleWebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(ModuleWebClient, TheModuleBesideTheExecutableFetches) {
    test::bypassProxies();
    test::LoopbackServer server(test::httpAnswer("200 OK", "7-4-2024/9:05:30\n"));
    ModuleWebClient client;
    EXPECT_EQ(client.modulePath(), std::string(DIVER_BIN_DIR) + "/" + ModuleWebClient::moduleFile);
    auto request = client.get(server.url());
    const auto start = std::chrono::steady_clock::now();
    while (!request->isDone() && std::chrono::steady_clock::now() - start < 5s) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "7-4-2024/9:05:30\n");
}

// The first request waits for the poll that loads the module; once it failed, a request fails at
// once.
TEST(ModuleWebClient, WithoutTheModuleEveryRequestFailsNamingTheFile) {
    test::TempDir dir;
    const std::string missing = dir.file("diver_web.so");
    ModuleWebClient client(missing);
    for (int i = 0; i < 2; ++i) {
        auto request = client.get("http://player:secret@127.0.0.1/date");
        EXPECT_EQ(request->isDone(), i > 0);
        client.poll();
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find("the web module \"" + missing + "\" did not load"),
                  std::string::npos)
            << request->error();
        EXPECT_EQ(request->error().find("secret"), std::string::npos) << request->error();
        client.poll();
    }
}

}  // namespace
}  // namespace engine
