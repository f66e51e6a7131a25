#include <gtest/gtest.h>

#include <set>

#include "app/runtime/Validation.h"
#include "engine/core/Engine.h"
#include "game/profile/DailyTimer.h"
#include "game/profile/FaceNameCheck.h"
#include "tests/support/DataCopy.h"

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

// A sprite-name field of a game component that names no sprite file is reported against the file
// and object that hold it, with the name it gave; prefabs that build only in their scene are
// reported there. A face the object shows must be named at all. One copy holds every break:
// validate is slow.
TEST(FaceNameCheck, ReportsASpriteFieldThatNamesNoSprite) {
    struct Broken {
        std::string file, from, to, reported;
    };
    const Broken cases[] = {
        {"prefabs/GiftButton.json", "\"gift2\": \"giftWaiting\"", "\"gift2\": \"giftWaitng\"",
         "scenes/Menu.json: Canvas/GiftButton: DailyTimer.gift2: no sprite named \"giftWaitng\""},
        // One name of a list.
        {"prefabs/ChestMenu.json", "\"hairs\": [\n         \"iconHair0\"",
         "\"hairs\": [\n         \"Hed\"",
         "scenes/Menu.json: Canvas/ChestMenu/Label/Reward: ChestReward.hairs[0]: no sprite named "
         "\"Hed\""},
        // A type derived from the listed kind.
        {"prefabs/CharacterMenu.json", "\"buy2\": \"buy2\"", "\"buy2\": \"buy3\"",
         "scenes/Menu.json: Canvas/CharacterMenu/Label/HatsLabel/ScrollRect/BuyLabel/Buy: "
         "HatsBuy.buy2: no sprite named \"buy3\""},
        {"prefabs/LevelCanvas.json", "\"star2\": \"star2\"", "\"star2\": \"star3\"",
         "prefabs/LevelCanvas.json: Canvas/VictoryMenu: VictoryMenu.star2: no sprite named "
         "\"star3\""},
        {"scenes/Menu.json", "\"blur2\": \"panel\"", "\"blur2\": \"panl\"",
         "scenes/Menu.json: Canvas/Settings/Label/Banner/Ads: SettingsButtons.blur2: no "
         "sprite named \"panl\""},
        // A shown face left out of the data, and one given empty.
        {"prefabs/CharacterMenu.json", ",\n                    \"tickSprite\": \"check\"", "",
         "scenes/Menu.json: Canvas/CharacterMenu/Label/Character/Label: PlayerStats.tickSprite: "
         "names no sprite, yet the object shows this face"},
        {"prefabs/TricksMenu.json", "\"label2\": \"trickEntryFramed\"", "\"label2\": \"\"",
         "prefabs/LevelCanvas.json: Canvas/TricksMenu/Label: TricksLoader.label2: names no "
         "sprite, yet the object shows this face"},
    };
    test::DataCopy data;
    for (const Broken& c : cases) data.replace(c.file, c.from, c.to);
    std::set<std::string> reported;
    for (auto& p : diver::validateData(data.dir())) reported.insert(p.message());
    for (const Broken& c : cases)
        EXPECT_EQ(reported.count(data.dir() + "/" + c.reported), 1u) << c.reported;
}

}  // namespace
