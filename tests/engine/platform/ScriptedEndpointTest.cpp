#include <gtest/gtest.h>

#include "engine/platform/CurlWebClient.h"
#include "engine/platform/ScriptedEndpoint.h"

using namespace engine;

namespace {

const std::string url = "https://time.example/now";

// An endpoint on a scripted clock at 2025-03-01T12:00:00, polled once per 1/60 s frame.
struct Endpoint {
    WallClock clock;
    ScriptedEndpoint endpoint;
    explicit Endpoint(const std::string& choice, int latency = 1)
        : endpoint(script(choice, latency), clock) {
        clock.script(*parseDateTime("2025-03-01T12:00:00"));
    }
    static ScriptedEndpoint::Script script(const std::string& choice, int latency) {
        auto s = *ScriptedEndpoint::parse(choice);
        s.latency = latency;
        return s;
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        endpoint.poll();
    }
    // Frames until the request is done, at most `limit`.
    int framesUntilDone(const WebRequest& r, int limit) {
        for (int f = 1; f <= limit; ++f) {
            frame();
            if (r.isDone()) return f;
        }
        return -1;
    }
};

}  // namespace

TEST(ScriptedEndpoint, EachModeAnswersAfterItsLatency) {
    struct Case {
        std::string choice;
        int latency;
        int frames;  // until done
        bool ok;
        std::string text;  // the answer, or a piece of the error
    };
    const std::string big(CurlWebClient::maxBodyBytes + 1, 'x');
    const std::vector<Case> cases = {
        {"clock", 1, 1, true, "3-1-2025/12:00:00"},
        {"clock", 90, 90, true, "3-1-2025/12:00:01"},
        {"fail", 3, 3, false, "connection refused"},
        {"text:7-4-2024/9:05:30", 1, 1, true, "7-4-2024/9:05:30"},
        {"text:", 1, 1, true, ""},
        {"text:" + big, 1, 1, false, "larger than 1024 bytes"},
        {"hang", 1, 600, false, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.substr(0, 30));
        Endpoint e(c.choice, c.latency);
        auto r = e.endpoint.get(url);
        EXPECT_EQ(e.framesUntilDone(*r, 700), c.frames);
        EXPECT_EQ(r->succeeded(), c.ok);
        if (c.ok) {
            EXPECT_EQ(r->text(), c.text);
            EXPECT_EQ(r->statusCode(), 200);
        } else {
            EXPECT_NE(r->error().find(c.text), std::string::npos) << r->error();
            EXPECT_NE(r->error().find(url), std::string::npos) << r->error();
        }
    }
    EXPECT_FALSE(ScriptedEndpoint::parse("slow"));
    EXPECT_FALSE(ScriptedEndpoint::parse("Clock"));
}

TEST(ScriptedEndpoint, OfflineRefusesWhatFallsDueUntilItIsBackOnline) {
    Endpoint e("clock", 2);
    auto early = e.endpoint.get(url);
    e.frame();
    e.endpoint.setOnline(false);
    auto during = e.endpoint.get(url);
    e.frame();  // early falls due off line
    EXPECT_TRUE(early->isDone());
    EXPECT_NE(early->error().find("connection refused"), std::string::npos);
    e.endpoint.setOnline(true);
    e.frame();  // during falls due back on line
    EXPECT_TRUE(during->succeeded());
    EXPECT_EQ(during->text(), "3-1-2025/12:00:00");
    auto bad = e.endpoint.get("file:///etc/passwd");
    EXPECT_TRUE(bad->isDone());
    EXPECT_FALSE(bad->succeeded());
}

TEST(ScriptedEndpoint, TheClockAnswerCarriesEveryCalendarStep) {
    EXPECT_EQ(ScriptedEndpoint::answerFor(*parseDateTime("2025-12-31T23:59:59")),
              "12-31-2025/23:59:59");
    EXPECT_EQ(ScriptedEndpoint::answerFor(*parseDateTime("2024-02-29T00:05:09")),
              "2-29-2024/0:05:09");
}
