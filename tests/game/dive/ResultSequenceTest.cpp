/*
 * Plays the result screen frame by frame and checks when each part appears, how it sounds, what it
 * shows and what it saves. A test builds a canvas, sets the dive's figures on the result and the
 * goal, then calls play(), which starts the sequence, runs it to its end and returns the sounds
 * with their frames. ResultMoments hooks into that same loop to look at the screen in chosen
 * frames. Saved values go through the preferences, so tests that loop over cases restart before
 * each build to begin from a clean store.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "tests/game/dive/CanvasFixture.h"

namespace {

// Shared base for the sequence tests. Frame numbers count from 1, the first frame run after
// onStartVictory(), so a step expected at 180 comes with the 180th frame() call.
class ResultSequence : public divetest::CanvasFixture {
  protected:
    struct Heard {
        int frame;
        std::string clip;
        float pitch;
    };
    // Starts the sequence and plays it to its end, noting each sound by the frame it came in.
    std::vector<Heard> play(int maxFrames = 400) {
        result->onStartVictory();
        std::vector<Heard> heard;
        // The limit only stops a sequence that never ends: five stars finish at frame 243, well
        // under 400. Tests that depend on the end check hasFinished() themselves, because play()
        // returns the same way in both cases.
        for (int f = 1; f <= maxFrames && !result->hasFinished(); ++f) {
            frame();
            for (auto& s : newSounds()) heard.push_back({f, s.clip, s.pitch});
            // Runs before the loop looks at hasFinished() again, so the hook also sees the closing
            // frame, such as 243 where Cancel appears.
            onFrame(f);
        }
        return heard;
    }
    virtual void onFrame(int) {}
};

TEST_F(ResultSequence, RevealsOnTheGameClockWithRisingClicks) {
    build({.scene = "City10", .prefix = "City10", .stars = 5, .music = true});
    goal->hasGot.assign(5, true);
    const auto heard = play();
    ASSERT_TRUE(result->hasFinished());
    // Step i comes at frame 210 + 3 * i with pitch 0.7 + 0.05 * i. The twelve clicks are four
    // number rows, five stars, the coins and level rows together, and the two buttons. The third
    // star, for instance, is i = 6: frame 228, pitch 1.0.
    const std::vector<std::pair<int, float>> clicks = {
        {210, 0.7f}, {213, 0.75f}, {216, 0.8f}, {219, 0.85f}, {222, 0.9f}, {225, 0.95f},
        {228, 1.0f}, {231, 1.05f}, {234, 1.1f}, {237, 1.15f}, {240, 1.2f}, {243, 1.25f}};
    // Must stop the test on a mismatch, since the loop below reads heard[i + 1] for each expected
    // click. The extra entry is the "gift" sound that comes with the panel.
    ASSERT_EQ(heard.size(), clicks.size() + 1);
    EXPECT_EQ(heard[0].frame, 180);
    EXPECT_EQ(heard[0].clip, "gift");
    EXPECT_FLOAT_EQ(heard[0].pitch, 1.0f);
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_EQ(heard[i + 1].frame, clicks[i].first) << i;
        EXPECT_EQ(heard[i + 1].clip, "click1") << i;
        EXPECT_NEAR(heard[i + 1].pitch, clicks[i].second, 1e-5) << i;
    }
    EXPECT_EQ(musicState(), "MusicOn");
    auto* overlay = at("VictoryMenu").getComponent<engine::Image>();
    EXPECT_TRUE(overlay->raycastTarget);
    EXPECT_EQ(overlay->color, (engine::Color32{0, 0, 0, 175}));
    EXPECT_EQ(at("FlipController").find("HitWater"), nullptr);
    for (const char* bar : {"Coins", "Diamonds", "Level"}) EXPECT_TRUE(shown(bar)) << bar;
    EXPECT_TRUE(shown("VictoryMenu/Label/RestartButton"));
    EXPECT_TRUE(shown("VictoryMenu/Label/Cancel"));
}

// Looks at the screen during the sequence instead of after it, by overriding the hook that play()
// calls in each frame.
class ResultMoments : public ResultSequence {
  protected:
    // One expectation: whether the object at path is visible in that frame. Rows come in pairs
    // around a step, as in 179 false and 180 true, which pins the exact frame. A frame after the
    // sequence's end is not visited, so with five stars the last usable one is 243.
    struct Check {
        int frame;
        const char* path;
        bool shown;
    };
    // Each step shows its object in its frame and not one frame earlier.
    static constexpr Check checks[] = {
        {179, "VictoryMenu/Label", false},
        {180, "VictoryMenu/Label", true},
        {209, "Coins", false},
        {210, "Coins", true},
        // The number rows are hidden, not only zero, until their own step.
        {180, "VictoryMenu/Label/Highscore", false},
        {209, "VictoryMenu/Label/Highscore", false},
        {210, "VictoryMenu/Label/Highscore", true},
        {212, "VictoryMenu/Label/Score", false},
        {213, "VictoryMenu/Label/Score", true},
        {215, "VictoryMenu/Label/Flips", false},
        {216, "VictoryMenu/Label/Flips", true},
        {218, "VictoryMenu/Label/Entry", false},
        {219, "VictoryMenu/Label/Entry", true},
        {236, "VictoryMenu/Label/Coins", false},
        {236, "VictoryMenu/Label/Level", false},
        {237, "VictoryMenu/Label/Coins", true},
        {237, "VictoryMenu/Label/Level", true},
        {221, "VictoryMenu/Label/Stars/Star0", false},
        {222, "VictoryMenu/Label/Stars/Star0", true},
        {224, "VictoryMenu/Label/Stars/Star1", false},
        {225, "VictoryMenu/Label/Stars/Star1", true},
        {239, "VictoryMenu/Label/RestartButton", false},
        {240, "VictoryMenu/Label/RestartButton", true},
        {242, "VictoryMenu/Label/Cancel", false},
        {243, "VictoryMenu/Label/Cancel", true},
    };
    void onFrame(int f) override {
        for (const Check& c : checks)
            if (c.frame == f) {
                EXPECT_EQ(shown(c.path), c.shown) << c.path << " at frame " << f;
            }
        if (f == 179) {
            EXPECT_TRUE(at("FlipController").find("HitWater"));
        }
        // The payout belongs to the step that reveals the coins row: the key does not exist at 236
        // and holds 5 at 237. Moving the payment to the start or the end of the sequence breaks
        // this pair.
        if (f == 236) {
            EXPECT_FALSE(prefs().hasKey("Coins"));
        }
        if (f == 237) {
            EXPECT_EQ(prefs().getInt("Coins"), 5);
        }
    }
};

// The frames in the table hold for five stars only. Each star takes one step of three frames, so
// with three stars the coins row would come at 231 instead of 237.
TEST_F(ResultMoments, EachStepShowsInItsFrameAndNotBefore) {
    build({.scene = "City10", .prefix = "City10", .stars = 5});
    goal->hasGot.assign(5, true);
    play();
    EXPECT_TRUE(result->hasFinished());
}

// The sequence adds 100 points per entry point: 1234 + 7 * 100 = 1934. No highscore is stored
// beforehand, so that same total becomes the level's best. Thousands are split by a point, which
// is why 1934 reads "1.934".
TEST_F(ResultSequence, TheRowsShowTheRecordAndTheStarsEveryStarEarnedSoFar) {
    build({.scene = "Garden07", .prefix = "Garden7", .stars = 3});
    goal->hasGot.assign(3, true);
    // Saved keys start with the prefix, not with the scene name: "Garden7" has no leading zero
    // while the scene is "Garden07". This one marks the second star as earned, so it alone gets
    // the "star" sprite and the others get "star2".
    prefs().setInt("Garden7Star1", 1);
    result->score = 1234;
    result->entry = 7;
    result->rotationCount = 2.5f;
    play();
    EXPECT_EQ(result->score, 1934);
    EXPECT_EQ(textAt("VictoryMenu/Label/Score/Text"), "1.934");
    EXPECT_EQ(textAt("VictoryMenu/Label/Highscore/Text"), "1.934");
    EXPECT_EQ(textAt("VictoryMenu/Label/Flips/Text"), "2.5");
    EXPECT_EQ(textAt("VictoryMenu/Label/Entry/Text"), "7/10");
    auto sprite = [&](int i) {
        return at("VictoryMenu/Label/Stars/Star" + std::to_string(i) + "/Star")
            .getComponent<engine::Image>()
            ->sprite;
    };
    EXPECT_EQ(sprite(0), "star2");
    EXPECT_EQ(sprite(1), "star");
    EXPECT_EQ(sprite(2), "star2");
}

TEST(FlipsText, ShortestDecimalWithAPoint) {
    EXPECT_EQ(game::VictoryMenu::flipsText(2.5f), "2.5");
    EXPECT_EQ(game::VictoryMenu::flipsText(3.0f), "3");
    EXPECT_EQ(game::VictoryMenu::flipsText(0.0f), "0");
    // From thousands up the number is shortened with a letter and at most two decimals here: 12345
    // / 1000 gives "12.34K", with the last digit cut off rather than rounded up.
    EXPECT_EQ(game::VictoryMenu::convertNumb(12345.0f), "12.34K");
    // The largest int is no float: its nearest float is out of int's range and shows as the top.
    EXPECT_EQ(game::VictoryMenu::convertNumb(2147483647.0f), "1B");
    // A value below int's range is held at the lowest int, and negative numbers are written in
    // full without a letter.
    EXPECT_EQ(game::VictoryMenu::convertNumb(-3e9f), "-2147483648");
}

// A crash still pays the 5 coins and keeps the flips already made, but creates neither highscore
// key. hasKey() is used because getInt() alone would not tell a missing key from a stored zero.
TEST_F(ResultSequence, ACrashShowsZerosAndWritesNoHighscore) {
    build({.scene = "Garden07", .prefix = "Garden7", .stars = 3});
    goal->hasGot.assign(3, true);
    result->hitCollision = true;
    result->rotationCount = 1.5f;
    play();
    EXPECT_EQ(textAt("VictoryMenu/Label/Score/Text"), "0");
    EXPECT_EQ(textAt("VictoryMenu/Label/Flips/Text"), "1.5");
    EXPECT_EQ(textAt("VictoryMenu/Label/Entry/Text"), "0/10");
    EXPECT_FALSE(prefs().hasKey("Highscore"));
    EXPECT_FALSE(prefs().hasKey("Garden7Highscore"));
    EXPECT_EQ(prefs().getInt("Coins"), 5);
}

// Calls setScore() directly, without the timed sequence. It adds entry * 100 to the score, raises
// the level's and the overall highscore separately, and writes the level's best into the text. In
// the third case 1500 + 500 = 2000 beats the level's 1500 but not the overall 2500, so the row
// shows "2.000".
TEST_F(ResultSequence, HighscoresKeepTheBetterScore) {
    struct Case {
        int stored, global, score, entry;
        int wantLevel, wantGlobal;
        const char* shown;
    };
    const Case cases[] = {
        {1500, 1500, 1000, 5, 1500, 1500, "1.500"},  // equal: nothing written
        {1500, 1800, 1500, 5, 2000, 2000, "2.000"},  // higher than both
        {1500, 2500, 1500, 5, 2000, 2500, "2.000"},  // a level best only
        // The final score stops at the largest int instead of wrapping to a negative one.
        {1500, 1500, 2147483000, 10, 2147483647, 2147483647, "1B"},
    };
    for (const Case& c : cases) {
        restart();
        prefs().setInt("Garden7Highscore", c.stored);
        prefs().setInt("Highscore", c.global);
        build({.scene = "Garden07", .prefix = "Garden7", .stars = 3});
        result->score = c.score;
        result->entry = c.entry;
        result->setScore(at("VictoryMenu/Label/Highscore/Text"));
        EXPECT_EQ(prefs().getInt("Garden7Highscore"), c.wantLevel);
        EXPECT_EQ(prefs().getInt("Highscore"), c.wantGlobal);
        EXPECT_EQ(textAt("VictoryMenu/Label/Highscore/Text"), c.shown);
    }
}

// Without a goal the number rows, the bars and the payout steps drop out, and the rest closes up:
// the star clicks at 210, then the buttons at 213 and 216. The pitch starts at 0.9 here and still
// rises by 0.05 per click.
TEST_F(ResultSequence, TheTutorialShowsOnlyThePanelTheStarsAndTheButtons) {
    build({.scene = "Tutorial", .prefix = "Garden0", .stars = 1, .goal = false});
    prefs().setInt("Garden0Star0", 1);
    result->score = 900;
    result->entry = 8;
    const auto heard = play();
    ASSERT_TRUE(result->hasFinished());
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].clip, "gift");
    EXPECT_EQ(heard[1].frame, 210);
    EXPECT_NEAR(heard[1].pitch, 0.9f, 1e-5);
    EXPECT_NEAR(heard[2].pitch, 0.95f, 1e-5);
    EXPECT_NEAR(heard[3].pitch, 1.0f, 1e-5);
    EXPECT_EQ(heard[3].frame, 216);
    for (const char* bar : {"Coins", "Diamonds", "Level"}) EXPECT_FALSE(shown(bar)) << bar;
    // The panel shows its title, the star row and the two buttons, and no number row.
    for (const char* row : {"Highscore", "Score", "Flips", "Entry", "Coins", "Level"})
        EXPECT_FALSE(shown(std::string("VictoryMenu/Label/") + row)) << row;
    for (const char* part : {"Title", "Stars/Star0", "RestartButton", "Cancel"})
        EXPECT_TRUE(shown(std::string("VictoryMenu/Label/") + part)) << part;
    // No entry bonus is added: the score stays 900 and does not become 900 + 8 * 100.
    EXPECT_EQ(result->score, 900);
    EXPECT_FALSE(prefs().hasKey("Highscore"));
    EXPECT_FALSE(prefs().hasKey("Coins"));
    EXPECT_EQ(at("VictoryMenu/Label/Stars/Star0/Star").getComponent<engine::Image>()->sprite,
              "star");
}

TEST_F(ResultSequence, StartingTwiceRunsOneSequence) {
    build({.scene = "Garden07", .prefix = "Garden7", .stars = 3});
    goal->hasGot.assign(3, true);
    result->onStartVictory();
    const auto heard = play();
    // Panel sound, four number rows, three stars, then coins with level and the two buttons. A
    // second sequence running alongside would add sounds and could pay the 5 coins twice.
    EXPECT_EQ(heard.size(), 1u + 4 + 3 + 3);
    EXPECT_EQ(prefs().getInt("Coins"), 5);
}

// The count must match exactly: in Garden12 ten cones earn the star, while 9 and 11 both miss it.
TEST_F(ResultSequence, ConeStarsNeedTheExactCount) {
    struct Case {
        const char* scene;
        const char* prefix;
        int slot, cones;
        bool award;
    };
    const Case cases[] = {
        {"Garden12", "Garden12", 1, 10, true},   {"Garden12", "Garden12", 1, 9, false},
        {"Garden12", "Garden12", 1, 11, false},  {"Garden27", "Garden27", 0, 4, true},
        {"Garden27", "Garden27", 0, 5, false},   {"Harbour23", "Harbour23", 0, 7, true},
        {"Harbour23", "Harbour23", 0, 6, false},
    };
    for (const Case& c : cases) {
        restart();
        build({.scene = c.scene, .prefix = c.prefix, .stars = 5});
        goal->hasGot.assign(5, true);
        goal->coneCounter = c.cones;
        play();
        const std::string key = std::string(c.prefix) + "Star" + std::to_string(c.slot);
        EXPECT_EQ(prefs().getInt(key), c.award ? 1 : 0) << c.scene << " " << c.cones;
        // The flag runs against its name: true going in means there is nothing to pay for that
        // slot, and an award turns it to false. The same award saves the star key and adds 20
        // coins to the usual 5, giving 25.
        EXPECT_EQ(goal->hasGot[static_cast<size_t>(c.slot)], !c.award) << c.scene << " " << c.cones;
        EXPECT_EQ(prefs().getInt("Coins"), c.award ? 25 : 5) << c.scene << " " << c.cones;
        // Stars are also counted per map, under the scene name without its number, such as
        // "GardenStars".
        const std::string map = std::string(c.scene).starts_with("Garden") ? "Garden" : "Harbour";
        EXPECT_EQ(prefs().getInt(map + "Stars"), c.award ? 1 : 0);
        const auto star = "VictoryMenu/Label/Stars/Star" + std::to_string(c.slot) + "/Star";
        EXPECT_EQ(at(star).getComponent<engine::Image>()->sprite, c.award ? "star" : "star2");
    }
}

// The right count alone does not pay: the star's saved key already exists, so the flag stays true,
// the total stays 4 and only the usual 5 coins come in. The keys are set before build() so that
// the scene starts with them.
TEST_F(ResultSequence, AConeStarEarnedBeforeIsNotPaidAgain) {
    prefs().setInt("Garden12Star1", 1);
    prefs().setInt("Stars", 4);
    build({.scene = "Garden12", .prefix = "Garden12", .stars = 5});
    goal->hasGot.assign(5, true);
    goal->coneCounter = 10;
    play();
    EXPECT_TRUE(goal->hasGot[1]);
    EXPECT_EQ(prefs().getInt("Stars"), 4);
    EXPECT_EQ(prefs().getInt("Coins"), 5);
}

}  // namespace
