#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(BrowserTest, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    Browser::Opener previous = Browser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://example.org/privacy", true},
        {"https://example.org/terms?lang=de", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"hTtP://example.org", true},
        {"https://", false},
        {"http:/example.org", false},
        {"http//example.org", false},
        {"httpx://example.org", false},
        {" https://example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/\n", false},
        {"https://example.org/\r\nx", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(Browser::openUrl(c.url), c.accepted);
        EXPECT_EQ(opened,
                  c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }

    Browser::setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Browser::openUrl("https://example.org")) << "a failing opener must show";
    Browser::setOpener(previous);
}

}  // namespace
}  // namespace engine
