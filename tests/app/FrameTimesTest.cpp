/*
 * Checks the frame time record: samples go in as seconds, while percentiles, the summary and the
 * written file come out in milliseconds. The tests fill a record through one helper, then read it
 * back through each of those outputs. The option that names the output file is checked at the end,
 * on the command line parser alone.
 */
#include "app/runtime/FrameTimes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "tests/support/TempDir.h"

namespace {

// Takes milliseconds, so that a table row reads in the same unit as its expected results, and
// divides by 1000 because add wants seconds.
diver::FrameTimes framesOf(std::initializer_list<double> ms) {
    diver::FrameTimes t;
    for (double m : ms) t.add(m / 1e3);
    return t;
}

TEST(FrameTimes, PercentilesAreNearestRank) {
    diver::FrameTimes twenty;
    for (int i = 20; i >= 1; --i) twenty.add(i / 1e3);  // out of order on purpose
    struct Case {
        diver::FrameTimes times;
        double p50, p95, worst;
    } cases[] = {
        {{}, 0, 0, 0},
        {framesOf({7}), 7, 7, 7},
        {framesOf({4, 30, 5}), 5, 30, 30},
        {twenty, 10, 19, 20},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.times.percentile(0.5), c.p50, 1e-9) << c.times.count() << " frames";
        EXPECT_NEAR(c.times.percentile(0.95), c.p95, 1e-9) << c.times.count() << " frames";
        EXPECT_NEAR(c.times.percentile(1.0), c.worst, 1e-9) << c.times.count() << " frames";
    }
    EXPECT_EQ(framesOf({4, 30, 5}).summary(), "3 frames: p50 5.0 ms, p95 30.0 ms, worst 30.0 ms");
}

// Lines keep the order in which frames were added, with three decimals.
TEST(FrameTimes, WritesOneFrameALineOrNamesTheFileThatFailed) {
    const test::TempDir tmp;
    const diver::FrameTimes t = framesOf({16.25, 3});
    std::string problem;
    ASSERT_TRUE(t.write(tmp.file("times.txt"), problem)) << problem;
    std::ifstream in(tmp.file("times.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "16.250\n3.000\n");

    // The parent folders do not exist, so the file cannot be opened; the message must hold the
    // full path.
    const std::string bad = tmp.file("no/such/folder/times.txt");
    EXPECT_FALSE(t.write(bad, problem));
    EXPECT_NE(problem.find(bad), std::string::npos) << problem;

    EXPECT_EQ(diver::CommandLine::parse({"--frame-times", "f.txt"}).frameTimes, "f.txt");
    EXPECT_THROW(diver::CommandLine::parse({"--frame-times", ""}), diver::UsageError);
}

}  // namespace
