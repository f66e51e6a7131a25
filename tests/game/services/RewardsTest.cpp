/*
 * Checks what a rewarded ad pays out: it moves the stored gift time back by half an hour or raises
 * the amount in a level-reward popup. The calendar arithmetic of GiftTime is tested by itself
 * first. The fixture tests then choose a reward kind, fire the fake ad's reward event and read
 * back the preferences or the popup's texts.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"
#include "game/services/GiftTime.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using game::GiftTime;

TEST(GiftTime, ThirtyMinutesBackWithEveryCalendarCarry) {
    struct Case {
        GiftTime from, to;
    };
    // The first case traced: 10 - 30 = -20 minutes borrows an hour and becomes 40, hour 0 becomes
    // 23 of the day before, and the day before 1 March 2024 is 29 February.
    const Case cases[] = {
        {{2024, 3, 1, 0, 10, 5}, {2024, 2, 29, 23, 40, 5}},   // leap year
        {{2023, 3, 1, 0, 10, 5}, {2023, 2, 28, 23, 40, 5}},   // common year
        {{2000, 3, 1, 0, 0, 0}, {2000, 2, 29, 23, 30, 0}},    // divisible by 400
        {{1900, 3, 1, 0, 0, 0}, {1900, 2, 28, 23, 30, 0}},    // divisible by 100 only
        {{2024, 1, 1, 0, 20, 0}, {2023, 12, 31, 23, 50, 0}},  // the year before
        {{2024, 5, 1, 0, 5, 59}, {2024, 4, 30, 23, 35, 59}},  // a 30-day month
        {{2024, 5, 17, 14, 45, 30}, {2024, 5, 17, 14, 15, 30}},
        {{2024, 5, 17, 14, 30, 0}, {2024, 5, 17, 14, 0, 0}},
    };
    for (const Case& c : cases) {
        auto got = c.from.minus(std::chrono::minutes(30));
        // Stops here on an empty result, which the next line would otherwise dereference.
        ASSERT_TRUE(got) << c.from.year << "-" << c.from.month << "-" << c.from.day;
        EXPECT_EQ(*got, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    }
}

TEST(GiftTime, AnInvalidTimeGivesNothing) {
    // The last entry is a valid time in itself; only the result, in the year before year 1, is
    // not.
    const GiftTime invalid[] = {
        {},                        // never collected
        {2023, 2, 29, 12, 0, 0},   // no such day
        {2024, 13, 1, 0, 0, 0},    // no such month
        {2024, 4, 31, 0, 0, 0},    // no such day in April
        {2024, 5, 17, 24, 0, 0},   // hour out of range
        {2024, 5, 17, 10, 60, 0},  // minute out of range
        {2024, 5, 17, 10, 0, -1},  // second out of range
        {1, 1, 1, 0, 10, 0},       // would leave the calendar
    };
    for (const GiftTime& t : invalid)
        EXPECT_FALSE(t.minus(std::chrono::minutes(30)))
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute;
}

class Rewards : public servicestest::ServicesFixture {
  protected:
    // Each test begins in the Menu scene, with the consent accepted and the first ad requests
    // made.
    void SetUp() override {
        ServicesFixture::SetUp();
        wakeAdsHolder();
    }
    void earn(const std::string& kind) {
        // The kind is static and must be set before the event, which carries the same name and
        // amount whatever is being paid.
        game::ADManager::rewardChoose = kind;
        ads->fireUserEarnedReward("Reward", 1.0);
        // The fake ads work through the main-thread queue, so the event gets a frame to reach the
        // game.
        frame();
    }
    void storeGiftTime(const GiftTime& t) {
        prefs().setInt("GiftYear", t.year);
        prefs().setInt("GiftMonth", t.month);
        prefs().setInt("GiftDay", t.day);
        prefs().setInt("GiftHour", t.hour);
        prefs().setInt("GiftMinute", t.minute);
        prefs().setInt("GiftSecond", t.second);
    }
    GiftTime storedGiftTime() {
        return {prefs().getInt("GiftYear"),   prefs().getInt("GiftMonth"),
                prefs().getInt("GiftDay"),    prefs().getInt("GiftHour"),
                prefs().getInt("GiftMinute"), prefs().getInt("GiftSecond")};
    }
    // A level-reward popup: the "Multiply" button beside its three amounts.
    engine::Object& popup(const char* shownAmount, const std::string& amount) {
        engine::Object& root = engine().createObject("Reward");
        engine::Object& label = root.createChild("Label");
        root.createChild("Content");
        engine::Object& button = label.createChild("Multiply");
        // The button carries the tag and must be active for the reward to find a popup to pay.
        button.setTag("QuestAD");
        button.addComponent<engine::Image>().sprite = "note";
        for (const char* name : {"CoinAmount", "DiamondAmount", "ChestAmount"}) {
            engine::Object& o = label.createChild(name);
            o.addComponent<engine::Text>().text = amount;
            // Each amount is written twice, on the object and on its "Text" child, and a reward
            // has to change both alike.
            o.createChild("Text").addComponent<engine::Text>().text = amount;
            // Just one amount is active, and that decides the multiplier. All three start with the
            // same text, so a change to a wrong one shows.
            o.setActive(std::string(name) == shownAmount);
        }
        // This is the child, not the root: callers destroy its parent to remove the whole popup.
        return label;
    }
    std::pair<std::string, std::string> shown(engine::Object& label, const char* name) {
        engine::Object& amount = *label.find(name);
        return {amount.getComponent<engine::Text>()->text,
                amount.find("Text")->getComponent<engine::Text>()->text};
    }
};

TEST_F(Rewards, GiftThirtyMinutesWritesAllSixKeysBack) {
    storeGiftTime({2024, 3, 1, 0, 10, 5});
    earn("Gift-30min");
    EXPECT_EQ(storedGiftTime(), (GiftTime{2024, 2, 29, 23, 40, 5}));
}

TEST_F(Rewards, AnInvalidStoredGiftTimeChangesNothing) {
    storeGiftTime({0, 0, 0, 0, 0, 0});
    // Month and day 0 make the time invalid, while minute 10 would visibly change if the half hour
    // were taken off regardless.
    prefs().setInt("GiftMinute", 10);
    earn("Gift-30min");
    EXPECT_EQ(storedGiftTime(), (GiftTime{0, 0, 0, 0, 10, 0}));
}

TEST_F(Rewards, QuestMultipliesCoinsByAQuarterMoreRoundingHalfToEven) {
    // Times 1.25, with ties going to the even number: 2 gives 2.5 and so 2, 6 gives 7.5 and so 8,
    // 250 gives 312.5 and so 312. 3 gives 3.75, which is no tie, and becomes 4.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "125"}, {"2", "2"}, {"6", "8"}, {"10", "12"}, {"250", "312"}, {"3", "4"}};
    for (auto [before, after] : cases) {
        engine::Object& label = popup("CoinAmount", before);
        earn("Quest");
        EXPECT_EQ(shown(label, "CoinAmount"),
                  std::make_pair(std::string(after), std::string(after)))
            << before;
        EXPECT_EQ(shown(label, "DiamondAmount").first, before) << "inactive amounts stay";
        // Takes this popup away before the next case builds its own, so that a reward meets only
        // one.
        engine().destroy(*label.parent());
        frame();
    }
}

TEST_F(Rewards, QuestDoublesDiamondsAndChests) {
    for (const char* kind : {"DiamondAmount", "ChestAmount"}) {
        for (auto [before, after] : {std::pair{"5", "10"}, {"1", "2"}}) {
            engine::Object& label = popup(kind, before);
            earn("Quest");
            EXPECT_EQ(shown(label, kind), std::make_pair(std::string(after), std::string(after)))
                << kind << " " << before;
            engine().destroy(*label.parent());
            frame();
        }
    }
}

TEST_F(Rewards, NothingPaysWithoutAKindOrAPopup) {
    storeGiftTime({2024, 5, 17, 14, 45, 30});
    engine::Object& label = popup("CoinAmount", "100");
    earn("");
    earn("Something");
    EXPECT_EQ(shown(label, "CoinAmount").first, "100");
    EXPECT_EQ(storedGiftTime(), (GiftTime{2024, 5, 17, 14, 45, 30}));

    label.find("Multiply")->setActive(false);  // the popup closed before the event
    earn("Quest");
    EXPECT_EQ(shown(label, "CoinAmount").first, "100");
}

TEST_F(Rewards, AnAmountThatIsNotAWholeNumberStaysAsItIs) {
    // A parser that stopped at the comma would read 1 and overwrite the text.
    engine::Object& label = popup("CoinAmount", "1,000");
    earn("Quest");
    EXPECT_EQ(shown(label, "CoinAmount").first, "1,000");
}

}  // namespace
