/*
 * Runs the built diver program through the shell and judges it by its exit code, its printed
 * output and the pixels of the PNG it writes. screenshot() gathers these into a Shot, and count()
 * tallies the pixels of an area that meet a condition. The exit code has to be asserted before the
 * pixels, because after a failed run the picture stays empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/PngFile.h"
#include "tests/engine/render/XvfbEnvironment.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    int code = 0;
    std::string output;
    engine::Bitmap picture;
};

// Runs `diver screenshot` (the game with all its data) and reads back the picture it wrote.
Shot screenshot(const std::string& arguments) {
    // A store of its own, not the player's.
    const test::TempDir dir;
    const std::string png = dir.file("shot.png"), log = dir.file("log.txt");
    // The shell splits `arguments` as they stand, so a value with spaces needs its own single
    // quotes, as the --input scripts have. `2>&1` has to follow the redirection to the log, or
    // error messages would miss the file.
    const std::string command = std::string("'") + DIVER_BIN_DIR + "/diver' screenshot " +
                                arguments + " --prefs '" + dir.file("prefs.sqlite") + "' --out '" +
                                png + "' >'" + log + "' 2>&1";
    Shot s;
    s.code = WEXITSTATUS(std::system(command.c_str()));
    std::ostringstream text;
    text << std::ifstream(log).rdbuf();
    s.output = text.str();
    // A failed run may leave no PNG; without this condition a read error could hide the exit code
    // and the log.
    if (s.code == 0) s.picture = engine::readPng(png);
    return s;
}

// `area` holds left, bottom, right and top, with right and top exclusive: {328, 0, 631, 540}
// covers 303 columns and 540 rows. An area whose right isn't beyond its left counts 0.
template <class Pred>
int count(const engine::Bitmap& b, glm::ivec4 area, Pred&& pred) {
    int n = 0;
    for (int y = area.y; y < area.w; ++y)
        for (int x = area.x; x < area.z; ++x) n += pred(b.at(x, y)) ? 1 : 0;
    return n;
}

class LevelScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::XvfbEnvironment::problem().empty()) << test::XvfbEnvironment::problem();
        if (!fs::exists(std::string(DIVER_BIN_DIR) + "/diver"))
            GTEST_SKIP() << "the diver program is not built";
    }
};

}  // namespace

TEST_F(LevelScreenshotTest, ALevelInFlightShowsThePoolTheDiverAndTheScore) {
    // Aim, jump, and hold to turn: a second into the flight.
    const Shot s = screenshot("--scene Garden01 --input 'tap@10 tap@30 hold@40-70' --frames 60");
    ASSERT_EQ(s.code, 0) << s.output;
    const engine::Bitmap& b = s.picture;
    ASSERT_EQ(b.width, 540);
    ASSERT_EQ(b.height, 960);
    const int w = b.width, h = b.height;
    // The pool's water in the lower third.
    const int water =
        count(b, {0, 0, w, h / 3}, [](glm::u8vec4 c) { return c.b > c.r + 50 && c.g > c.r + 20; });
    // An eighth of the lower third: 540 * 960 / 3 / 8 = 21600 pixels.
    EXPECT_GT(water, w * h / 3 / 8);
    // The camera follows the diver: skin in the middle of the picture.
    const int skin = count(b, {w / 6, h / 4, w * 5 / 6, h * 3 / 4}, [](glm::u8vec4 c) {
        return c.r > c.b + 30 && c.g > c.b && c.r > 80 && c.r < 250;
    });
    EXPECT_GT(skin, 150);
    // The score counter, white, near the top middle.
    const int score = count(b, {w / 4, h * 3 / 4, w * 3 / 4, h},
                            [](glm::u8vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    EXPECT_GT(score, 300);
}

TEST_F(LevelScreenshotTest, AWideSizeShowsThePortraitFrameBetweenBars) {
    const Shot s = screenshot("--scene Garden01 --size 960x540 --frames 2");
    ASSERT_EQ(s.code, 0) << s.output;
    const engine::Bitmap& b = s.picture;
    ASSERT_EQ(b.width, 960);
    ASSERT_EQ(b.height, 540);
    // A 303 x 540 frame in the middle (x 328 to 631); black bars beside it.
    const auto black = [](glm::u8vec4 c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    // The frame keeps 540:960, so its width is 540 * 540 / 960 = 303.75, cut to 303. The other 657
    // columns can't be halved evenly: 328 go left and 329 right.
    EXPECT_EQ(count(b, {0, 0, 328, 540}, black), 328 * 540);
    EXPECT_EQ(count(b, {631, 0, 960, 540}, black), 329 * 540);
    EXPECT_LT(count(b, {328, 0, 631, 540}, black), 303 * 540 / 10);
    EXPECT_NE(s.output.find("(960 x 540)"), std::string::npos) << s.output;
}

TEST_F(LevelScreenshotTest, ProblemsAreReportedWithTheirCause) {
    const Shot unknown = screenshot("--scene NoSuchLevel");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.output.find("unknown scene \"NoSuchLevel\""), std::string::npos)
        << unknown.output;
    const Shot badScript = screenshot("--scene Garden01 --input 'jump@3'");
    EXPECT_EQ(badScript.code, 2);
    EXPECT_NE(badScript.output.find("jump@3"), std::string::npos) << badScript.output;
    // One number, a zero width, a missing height, a width of 9000 and a third number: each has to
    // be refused with the option's name.
    for (const char* size : {"540", "0x960", "540x", "9000x960", "540x960x2"}) {
        const Shot badSize = screenshot(std::string("--scene Garden01 --size ") + size);
        EXPECT_EQ(badSize.code, 2) << size;
        EXPECT_NE(badSize.output.find("--size"), std::string::npos) << badSize.output;
    }
}
