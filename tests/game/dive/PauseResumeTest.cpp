#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"

namespace {

// Plays Garden01 to its result with a script and returns the dive record.
nlohmann::json dive(const std::string& script) {
    auto cl =
        diver::CommandLine::parse({"run", "--scene", "Garden01", "--prefs", ":memory:", "--input",
                                   script, "--until-result", "--json"});
    std::ostringstream out, err;
    EXPECT_EQ(diver::runHeadless(cl, out, err), 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_TRUE(j["result"]) << script;
    return j["dive"];
}

// A pause from frame P to the close in frame R lasts R - P + 1 frames: the dive's later input
// comes that much later.
TEST(PauseResume, APausedDiveEndsAsTheSameDiveUnpaused) {
    const auto unpaused = dive("tap@5 tap@30 hold@45-60");
    ASSERT_GT(unpaused["score"].get<int>(), 0);
    const char* scripts[] = {
        // In the air, closed by Continue, by the close button and by the back key.
        "tap@5 tap@30 hold@45-60 tap@70:Canvas/PauseButton tap@80:Canvas/PauseMenu/Label/Continue",
        "tap@5 tap@30 hold@45-60 tap@70:Canvas/PauseButton tap@80:Canvas/PauseMenu/CloseButton",
        "tap@5 tap@30 hold@45-60 tap@70:Canvas/PauseButton back@80",
        // While aiming.
        "tap@5 tap@12:Canvas/PauseButton tap@20:Canvas/PauseMenu/Label/Continue tap@39 hold@54-69",
        "tap@5 tap@12:Canvas/PauseButton back@20 tap@39 hold@54-69",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        const auto paused = dive(script);
        EXPECT_EQ(paused["score"], unpaused["score"]);
        EXPECT_EQ(paused["entry"], unpaused["entry"]);
        EXPECT_EQ(paused["rotationCount"], unpaused["rotationCount"]);
    }
}

}  // namespace
