#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/profile/FaceNameCheck.h"
#include "game/profile/GiftTimer.h"

namespace {

TEST(FaceNameCheck, ReportsAWrongReadyNameAndFacesThatShareASprite) {
    engine::Engine e;
    engine::Object& root = e.createObject("Canvas");
    auto& timer = root.createChild("GiftButton").addComponent<game::DailyTimer>();
    timer.gift1 = "present";
    timer.gift2 = "present";
    timer.collect1 = "playGreen";
    timer.collect2 = "playGray";
    timer.collect3 = "playGreen";

    std::vector<engine::DataProblem> problems;
    game::checkComparedFaces(root, "prefabs/GiftButton.json", problems);
    std::set<std::string> fields;
    for (auto& p : problems) {
        EXPECT_EQ(p.file, "prefabs/GiftButton.json");
        EXPECT_EQ(p.path, "Canvas/GiftButton");
        fields.insert(p.field);
    }
    EXPECT_EQ(fields, (std::set<std::string>{"DailyTimer.gift1", "DailyTimer.gift2",
                                             "DailyTimer.collect3"}));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].reason.find("\"Gift\""), std::string::npos) << problems[0].reason;

    timer.gift1 = "Gift";
    timer.collect3 = "button";
    problems.clear();
    game::checkComparedFaces(root, "prefabs/GiftButton.json", problems);
    EXPECT_TRUE(problems.empty());
}

}  // namespace
