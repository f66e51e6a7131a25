// Level rewards collected through the menu as `diver run --scene Menu` plays them.
#include <gtest/gtest.h>

#include "tests/support/MenuRun.h"

namespace {

using test::MenuRun;
using test::runMenu;

const std::string list = "Canvas/QuestMenu/Label/ScrollRect/";
// Built from list, so it must stay below it: constants in one file are initialised in order.
const std::string payPopup = list + "BuyLabel/";

// Quoted because the entry's name holds a space, and spaces also separate the steps of a script.
std::string quotedEntry(int level) {
    return "\"" + list + "Content/Reward (" + std::to_string(level) + ")\"";
}
// The main menu's reward button, then a click on the entry of that level.
std::string openReward(int level) {
    // The number after @ is the frame. The menu opens at 5 and the entry is clicked at 10, so
    // steps added by callers start later.
    return "tap@5:Canvas/QuestButton click@10:" + quotedEntry(level);
}

std::vector<std::string> runOptions(const std::vector<std::string>& sets,
                                    const std::vector<std::string>& shows = {}) {
    std::vector<std::string> o;
    for (const auto& s : sets) o.insert(o.end(), {"--set", s});
    for (const auto& s : shows) o.insert(o.end(), {"--show", s});
    return o;
}

// Reads a shown label as a whole number. std::stoi throws if the text does not start with one,
// which fails the test.
int number(const nlohmann::json& shown) {
    return std::stoi(shown["text"].get<std::string>());
}

// The expected pay is read from the popup's own label rather than written here, so the amounts in
// the data can change without breaking the test. Level 12 is high enough to reach all three
// rewards.
TEST(QuestScript, TheOpenRewardPaysItsShownAmountByItsKind) {
    struct Case {
        int level;
        const char* amount;
        const char* key;
    };
    // Levels 2, 10 and 5 hold a coin, a diamond and a chest reward.
    const Case cases[] = {{2, "CoinAmount", "Coins"},
                          {10, "DiamondAmount", "Diamonds"},
                          {5, "ChestAmount", "Chests"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string done = "LevelDone" + std::to_string(c.level);
        MenuRun r = runMenu(
            runOptions({"Level=12"},
                       {"--show", payPopup + c.amount, "--show", "Canvas/QuestMenu/BackButton",
                        "--show", list + "BuyLabel", "--show",
                        quotedEntry(c.level).substr(1, quotedEntry(c.level).size() - 2) + "/Tick",
                        "--show", "Canvas/ChestButton/Note"}),
            openReward(c.level) + " tap@20:" + payPopup + "Collect", 30);
        ASSERT_EQ(r.code, 0) << r.err;
        const int shown = number(r.show(payPopup + c.amount));
        // Without this, a label of 0 and an unpaid reward would agree and pass.
        EXPECT_GT(shown, 0);
        EXPECT_EQ(r.pref(c.key), shown);
        EXPECT_EQ(r.pref(done), 1);
        // Collecting closes the popup, turns the back button into the close cross again and ticks
        // the entry.
        EXPECT_FALSE(r.show(list + "BuyLabel")["active"]);
        EXPECT_EQ(r.show("Canvas/QuestMenu/BackButton")["sprite"], "close");
        EXPECT_TRUE(
            r.show(list + "Content/Reward (" + std::to_string(c.level) + ")/Tick")["active"]);
        // A chest reward shows the chest badge at once.
        EXPECT_EQ(r.show("Canvas/ChestButton/Note")["active"], std::string(c.key) == "Chests");
    }
}

TEST(QuestScript, ARewardAboveThePlayerLevelOrCollectedIsRefused) {
    // Level 3 with level 1 collected: the clicks on levels 4 and 1 open nothing.
    for (int level : {4, 1}) {
        SCOPED_TRACE(level);
        // Level 4 is above the player's 3, and level 1 is already collected. The entry is clicked
        // at frames 10 and 15, so a repeated click must be refused as well.
        MenuRun r = runMenu(runOptions({"Level=3", "LevelDone1=1"}, {"--show", list + "BuyLabel"}),
                            openReward(level) + " click@15:" + quotedEntry(level), 30);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(r.show(list + "BuyLabel")["active"]);
        EXPECT_EQ(r.pref("LevelDone4"), 0);
        // One sum covers all three currencies, since a wrongly paid reward of any kind would raise
        // it above zero.
        EXPECT_EQ(r.pref("Coins") + r.pref("Diamonds") + r.pref("Chests"), 0);
    }
}

TEST(QuestScript, TheBadgeShowsWhileAReachedRewardWaitsAndHidesAfterTheLast) {
    const std::vector<std::string> shows = {"--show", "Canvas/QuestButton/Note"};
    // At level 0 no reward has been reached, so the badge stays hidden.
    MenuRun none = runMenu(runOptions({"Level=0"}, shows), "", 5);
    ASSERT_EQ(none.code, 0) << none.err;
    EXPECT_FALSE(none.show("Canvas/QuestButton/Note")["active"]);

    const std::string collect = " tap@20:" + payPopup + "Collect";
    // Levels 1 to 3 are reached and 1 is already collected. After collecting 2, level 3 still
    // waits, so the badge must stay.
    MenuRun one =
        runMenu(runOptions({"Level=3", "LevelDone1=1"}, shows), openReward(2) + collect, 25);
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_TRUE(one.show("Canvas/QuestButton/Note")["active"]);

    // The same run carried on: the second entry is clicked at 30, after the first popup closed at
    // 20. With 3 collected too, nothing waits.
    MenuRun both = runMenu(
        runOptions({"Level=3", "LevelDone1=1"}, shows),
        openReward(2) + collect + " click@30:" + quotedEntry(3) + " tap@40:" + payPopup + "Collect",
        45);
    ASSERT_EQ(both.code, 0) << both.err;
    EXPECT_FALSE(both.show("Canvas/QuestButton/Note")["active"]);
    // Each flag is 0 or 1, so a sum of 2 means both rewards were stored as collected.
    EXPECT_EQ(both.pref("LevelDone2") + both.pref("LevelDone3"), 2);
}

TEST(QuestScript, CancelAndTheBackKeyStepBackWithoutCollecting) {
    const std::vector<std::string> shows = {
        "--show", "Canvas/QuestMenu", "--show", list + "BuyLabel",
        "--show", list + "Content",   "--show", "Canvas/QuestMenu/BackButton"};
    // Both ways out are tried at the same frame and must end alike: popup gone, list still
    // showing, nothing stored or paid.
    for (const std::string& step : {"tap@20:" + payPopup + "Cancel", std::string("back@20")}) {
        SCOPED_TRACE(step);
        MenuRun r = runMenu(runOptions({"Level=3"}, shows), openReward(2) + " " + step, 25);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(r.show("Canvas/QuestMenu")["active"]);
        EXPECT_FALSE(r.show(list + "BuyLabel")["active"]);
        EXPECT_TRUE(r.show(list + "Content")["active"]);
        EXPECT_EQ(r.show("Canvas/QuestMenu/BackButton")["sprite"], "close");
        EXPECT_EQ(r.pref("LevelDone2") + r.pref("Coins"), 0);
    }
    // From the list, the next back key closes the menu.
    MenuRun closed =
        runMenu(runOptions({"Level=3"}, shows), openReward(2) + " back@20 back@30", 35);
    ASSERT_EQ(closed.code, 0) << closed.err;
    EXPECT_FALSE(closed.show("Canvas/QuestMenu")["active"]);
}

// From the launch scene, so the ads holder is awake and its rewarded video loaded.
MenuRun launchRun(const std::vector<std::string>& sets, const std::string& script, int frames,
                  const std::vector<std::string>& shows) {
    // Frames are counted from the launch scene here, so scripts for this helper begin much later
    // than those that start in the menu.
    std::vector<std::string> o = {"--scene", "Launch", "--set", "FirstStart=1"};
    auto rest = runOptions(sets, shows);
    o.insert(o.end(), rest.begin(), rest.end());
    return runMenu(o, script, frames);
}

// Two runs replay the same steps. The first stops before Collect to read the raised amount from
// the open popup, and the second goes on to collect and must pay exactly that.
TEST(QuestScript, MultiplyPaysTheRaisedAmountOnceAndGreysOut) {
    struct Case {
        int level;
        const char* amount;
        const char* key;
    };
    const Case cases[] = {{2, "CoinAmount", "Coins"}, {5, "ChestAmount", "Chests"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The menu is up from frame ~105 and the video loaded 30 frames later; the second
        // Multiply is refused on its grey face.
        const std::string script = "tap@200:Canvas/QuestButton click@205:" + quotedEntry(c.level) +
                                   " tap@210:" + payPopup + "Multiply tap@220:" + payPopup +
                                   "Multiply";
        // The run ends at frame 230, after the second Multiply at 220, so the label already
        // reflects both presses.
        MenuRun before =
            launchRun({"Level=12"}, script, 230,
                      {"--show", payPopup + c.amount, "--show", payPopup + "Multiply"});
        ASSERT_EQ(before.code, 0) << before.err;
        EXPECT_EQ(before.show(payPopup + "Multiply")["sprite"], "Note7");
        // Multiply was pressed twice, but one video shows that the second press had no effect.
        EXPECT_EQ(before.count("rewarded video shown"), 1);
        const int raised = number(before.show(payPopup + c.amount));

        // Collect comes at 230, after both presses, and ten more frames let the payment reach the
        // store.
        MenuRun paid =
            launchRun({"Level=12"}, script + " tap@230:" + payPopup + "Collect", 240, {});
        ASSERT_EQ(paid.code, 0) << paid.err;
        EXPECT_EQ(paid.pref(c.key), raised);
        // Guards against a run in which the label was never raised above a single coin or chest.
        EXPECT_GT(raised, 1);
    }
}

}  // namespace
