// The level-reward menu in the real "Menu" scene: the bar, the entry looks, the popup's payment
// and the checks of its data.
#include "app/runtime/Validation.h"
#include "game/profile/EntryRecords.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/DataCopy.h"

namespace {

const std::string rewards = "QuestMenu/Label/ScrollRect/";
const std::string popup = rewards + "BuyLabel/";

// Entries are named by their level, so entry(2) ends in "Content/Reward (2)".
std::string entry(int level) {
    return rewards + "Content/Reward (" + std::to_string(level) + ")";
}

class QuestMenu : public menutest::MenuFixture {
  protected:
    // LevelLength is a float and cannot travel in the map of int keys. It is written before the
    // menu opens, so the bar is built from it.
    void openRewards(const std::map<std::string, int>& keys, float levelLength = 0.0f) {
        prefs().setFloat("LevelLength", levelLength);
        openMenu(keys);
        tap("QuestButton");
    }
    void click(const std::string& path) {
        // Calls the entry's own handler with an empty event, so the click needs no screen position
        // and works for an entry scrolled out of view.
        at(path).getComponent<game::ListEntry>()->onPointerClick({});
        frame();
    }
    void setText(const std::string& path, const std::string& t) {
        at(path).getComponent<engine::Text>()->text = t;
    }
};

TEST_F(QuestMenu, TheBarShowsTheProgressInsideTheLevel) {
    struct Case {
        float length;
        const char* text;
        float width;
    };
    // The count is the length times 200, rounded up and held between 0 and 200: 0.0051 * 200 =
    // 1.02 gives 2. The width follows the rounded count, not the raw length: 2 / 200 * 1095.2 =
    // 10.952. Negative and huge lengths end at the empty and the full bar.
    const Case cases[] = {{0.5f, "100/200", 547.6f}, {0.0051f, "2/200", 10.952f},
                          {0.0f, "0/200", 0.0f},     {1.0f, "200/200", 1095.2f},
                          {-3.0f, "0/200", 0.0f},    {1e30f, "200/200", 1095.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        restart();
        openRewards({{"Level", 12}}, c.length);
        EXPECT_EQ(text("QuestMenu/Label/Level/Text"), c.text);
        const glm::vec2 size =
            at("QuestMenu/Label/Level/Label (1)").getComponent<engine::RectTransform>()->sizeDelta;
        EXPECT_NEAR(size.x, c.width, 1e-3f);
        // Only the width follows the progress; the height must stay as it is.
        EXPECT_NEAR(size.y, 74.9f, 1e-4f);
    }
}

TEST_F(QuestMenu, TheLevelLabelInTheLanguageOrTheNumberAloneWithoutOne) {
    openRewards({{"Level", 12}, {"Language", 4}});
    EXPECT_EQ(text("QuestMenu/Label/Level/Text (1)"), "NIVEAU 12");
    restart();
    openRewards({{"Level", 12}, {"Language", 9}});
    EXPECT_EQ(text("QuestMenu/Label/Level/Text (1)"), "LEVEL 12");
}

TEST_F(QuestMenu, EntriesAreDrawnLockedOpenOrCollected) {
    // One setup gives all three looks: levels 1 and 3 have a done key, level 2 is reached without
    // one, and level 4 is above the player level.
    openRewards({{"Level", 3}, {"LevelDone1", 1}, {"LevelDone3", 7}});
    const engine::Color32 faded{255, 255, 255, 50}, white{255, 255, 255, 255};
    // Collected: level 1, and level 3 whose done key is not 0.
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(colour(entry(level)), faded);
        EXPECT_FALSE(at(entry(level) + "/Icon").activeSelf());
        EXPECT_TRUE(at(entry(level) + "/Tick").activeSelf());
        EXPECT_EQ(colour(entry(level) + "/Black/Black"), (engine::Color32{0, 0, 0, 255}));
    }
    EXPECT_EQ(colour(entry(2)), white);
    EXPECT_EQ(colour(entry(2) + "/Icon"), white);
    EXPECT_FALSE(at(entry(2) + "/Tick").activeSelf());
    // Locked: above the player level.
    EXPECT_EQ(colour(entry(4)), faded);
    EXPECT_EQ(colour(entry(4) + "/Icon"), faded);
    // The entry's own colour cannot tell locked from collected, as both have alpha 50. The dark
    // part can: alpha 100 here against 255 on a collected entry.
    EXPECT_EQ(colour(entry(4) + "/Black/Black"), (engine::Color32{0, 0, 0, 100}));
    EXPECT_EQ(at(entry(4) + "/Black/Text").getComponent<engine::Text>()->color,
              (engine::Color32{255, 255, 255, 100}));
}

TEST_F(QuestMenu, TheMenuOpensOnTheRowOfTheFirstWaitingReward) {
    struct Case {
        int level;
        int collected;  // levels 1 to this are collected
        float y;
    };
    // From the row of level 85 on, the list stops with its last row at the bottom of the view.
    const float last = -1.0f;
    // The expected offset is the first uncollected level divided by 5, cut to a whole number,
    // times the row height 290.99. With 6 collected, level 7 gives row 1; with 4 collected, level
    // 5 gives row 1 as well; with 80 collected, level 81 gives row 16.
    const Case cases[] = {{0, 0, 0.0f},     {12, 12, 581.98f}, {12, 0, 0.0f},
                          {12, 6, 290.99f}, {12, 4, 290.99f},  {100, 80, 16 * 290.99f},
                          {100, 84, last},  {100, 100, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.collected));
        restart();
        std::map<std::string, int> keys = {{"Level", c.level}};
        // Levels are collected from 1 up without a gap, so the first uncollected one is collected
        // + 1, even where that lies above the player level, as in 12/12.
        for (int n = 1; n <= c.collected; ++n) keys["LevelDone" + std::to_string(n)] = 1;
        openRewards(keys);
        const auto& content = *at(rewards + "Content").getComponent<engine::RectTransform>();
        // The -1 in the table is only a marker for this value: the content height less the view
        // height, the furthest scroll that still fills the view. Reading both from the scene keeps
        // the test free of the list's length.
        const float bottom =
            content.sizeDelta.y -
            at("QuestMenu/Label/ScrollRect").getComponent<engine::RectTransform>()->sizeDelta.y;
        EXPECT_NEAR(content.anchoredPosition.y, c.y == last ? bottom : c.y, 1e-3f);
    }
}

TEST_F(QuestMenu, NothingIsPaidWithoutAReadableAmountOrAKnownKind) {
    struct Case {
        const char* name;
        const char* text;  // put in the coin amount before Collect; nullptr hides it
    };
    // "1,000" must be refused whole, not read as 1 up to the comma. "-100" is a whole number, but
    // paying it would take coins away.
    const Case cases[] = {
        {"not a whole number", "1,000"}, {"negative", "-100"}, {"no kind shown", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openRewards({{"Level", 3}});
        click(entry(2));
        // The amount must be visible first, or the case that hides it would change nothing.
        ASSERT_TRUE(shown(popup + "CoinAmount"));
        // The payment is taken from the label as it stands when Collect is pressed, so a change
        // made after the popup opened decides what is paid.
        if (c.text)
            setText(popup + "CoinAmount", c.text);
        else
            at(popup + "CoinAmount").setActive(false);
        tap(popup + "Collect");
        EXPECT_EQ(prefs().getInt("Coins"), 0);
        EXPECT_EQ(prefs().getInt("LevelDone2"), 1);  // the level is collected all the same
        EXPECT_FALSE(shown(rewards + "BuyLabel"));
    }
    // An icon of no reward kind opens a popup without an amount.
    restart();
    openRewards({{"Level", 3}});
    // The kind comes from the icon's sprite when the entry is clicked, so the sprite has to change
    // before the click.
    at(entry(2) + "/Icon").getComponent<engine::Image>()->sprite = "star";
    click(entry(2));
    for (const char* amount : {"CoinAmount", "DiamondAmount", "ChestAmount"})
        EXPECT_FALSE(shown(popup + amount)) << amount;
    tap(popup + "Collect");
    EXPECT_EQ(prefs().getInt("LevelDone2"), 1);
    EXPECT_EQ(prefs().getInt("Coins"), 0);
}

TEST_F(QuestMenu, CollectPaysOnlyAReachedRewardNotYetCollected) {
    openRewards({{"Level", 3}});
    click(entry(2));
    // The done key is set while the popup is already open, so the check made when the entry was
    // clicked is not enough: Collect has to look at the key again before it pays.
    prefs().setInt("LevelDone2", 1);  // collected meanwhile
    tap(popup + "Collect");
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_FALSE(shown(rewards + "BuyLabel"));
    // The back button shows "close" on the list, so this confirms that the menu has stepped back
    // from the popup.
    EXPECT_EQ(sprite("QuestMenu/BackButton"), "close");
}

TEST_F(QuestMenu, AGreyMultiplyRefusesThePress) {
    openRewards({{"Level", 3}});
    click(entry(2));
    // The sprite name is the button's state: showing "Note7" is enough to make it refuse, with no
    // separate flag to set.
    at(popup + "Multiply").getComponent<engine::Image>()->sprite = "Note7";
    // Press and release are separate calls because the hovering flag has to be read while the
    // finger is still down.
    press(popup + "Multiply");
    EXPECT_FALSE(game::MenuButtons::isHovering);
    release(popup + "Multiply");
    // Reopening the popup gives back the orange face.
    tap(popup + "Cancel");
    click(entry(2));
    EXPECT_EQ(sprite(popup + "Multiply"), "Note6");
}

std::vector<std::string> messages(const test::DataCopy& data) {
    std::vector<std::string> out;
    for (auto& p : diver::validateData(data.dir())) out.push_back(p.message());
    return out;
}

// Looks for a part of a message, so a reason can leave out the file and object path in front of
// it.
bool mentions(const std::vector<std::string>& messages, const std::string& reason) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(reason) != std::string::npos; });
}

// Each fault is reported; the faults sit in different places, so one copy holds them all.
TEST(QuestDataCheck, FacesToldApartByNameAndTheRewardList) {
    struct Case {
        const char* from;
        const char* to;
        const char* reason;
    };
    const Case cases[] = {
        {"\"greyNote\": \"Note7\"", "\"greyNote\": \"Note6\"",
         "must be the sprite named \"Note7\""},
        {"\"backButton\": \"back\"", "\"backButton\": \"close\"",
         "shares the sprite \"close\" with QuestButton.closeButton"},
        {"\"set\": {\"amount\": 100}", "\"set\": {\"amount\": 0}", "must be above 0, got 0"},
        {"\"set\": {\"sprite\": \"Chest\"}", "\"set\": {\"sprite\": \"star\"}",
         "\"star\" names no reward kind"},
    };
    test::DataCopy data;
    // The edits build up in one file, so each text to replace must still be there after the edits
    // before it.
    for (const Case& c : cases) data.replace("prefabs/QuestMenu.json", c.from, c.to);
    const auto found = messages(data);
    for (const Case& c : cases) EXPECT_TRUE(mentions(found, c.reason)) << c.reason;

    // A face that shows the used face's name would read as used.
    test::DataCopy faces;
    // This needs a fresh copy: the first one turned greyNote into "Note6", and the clash tested
    // here needs greyNote to be "Note7" still.
    faces.replace("prefabs/QuestMenu.json", "\"orangeNote\": \"Note6\"",
                  "\"orangeNote\": \"Note7\"");
    // This edit reaches the Collect button, whose face must not carry the name that marks a used
    // one.
    faces.replace("prefabs/QuestMenu.json", "\"sprite\": \"playGreen\"", "\"sprite\": \"Note7\"");
    const auto same = messages(faces);
    EXPECT_TRUE(
        mentions(same, "orangeNote: shares the sprite \"Note7\" with QuestButton.greyNote"));
    EXPECT_TRUE(mentions(same, "Collect: Image.sprite: must not be the sprite named \"Note7\""));
}

}  // namespace
