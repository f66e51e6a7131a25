/*
 * Drives an Engine frame by frame with a fixed step and checks when routines resume, stop and free
 * what they hold. Small components start the routines and record progress in plain fields, which
 * the tests read between frames. Since a step is 1/60 s, waits in seconds turn into frame counts:
 * 0.5 s is 30 frames. The later tests cover a routine's lifetime: its object hidden, hidden by the
 * routine itself, or destroyed during a wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr float dt = 1.0f / 60.0f;

// Starts one routine for each kind of wait; each sets its own flag when its wait is over, so a
// test can see which kinds went on.
struct Waiter : Component {
    int steps = 0;
    bool gameDone = false, realDone = false, condDone = false, childDone = false;
    bool flag = false;
    void start() override {
        startRoutine(game());
        startRoutine(real());
        startRoutine(cond());
        startRoutine(parent());
    }
    Routine game() {
        co_await gameSeconds(0.5);
        gameDone = true;
    }
    Routine real() {
        co_await realSeconds(0.5);
        realDone = true;
    }
    Routine cond() {
        co_await until([this] { return flag; });
        condDone = true;
    }
    Routine child() {
        co_await nextFrame();
        co_await nextFrame();
    }
    // The parent resumes only after the child has run to its end, so childDone needs both of the
    // child's frame waits to pass.
    Routine parent() {
        co_await child();
        childDone = true;
    }
};
}  // namespace

TEST(Routines, GameWaitsStopAtTimeScaleZeroRealWaitsGoOn) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Waiter>();
    e.time().timeScale = 0.0f;
    // 40 frames are about 0.67 s of real time, enough for the 0.5 s real wait, while scaled time
    // has not moved at all.
    for (int i = 0; i < 40; ++i) e.frame(dt);
    EXPECT_FALSE(w.gameDone);
    EXPECT_TRUE(w.realDone);
    EXPECT_TRUE(w.childDone);
    EXPECT_FALSE(w.condDone);
    w.flag = true;
    e.frame(dt);
    EXPECT_TRUE(w.condDone);
    e.time().timeScale = 1.0f;
    // 29 frames give 0.483 s of game time, just short of 0.5. The two frames after the check bring
    // it to 0.517 s, which leaves room for rounding in the summed steps.
    for (int i = 0; i < 29; ++i) e.frame(dt);
    EXPECT_FALSE(w.gameDone);
    e.frame(dt);
    e.frame(dt);
    EXPECT_TRUE(w.gameDone);
}

TEST(Routines, RunAtOnceUntilTheFirstWaitAndStopWithTheirObject) {
    Engine e;
    Object& o = e.createObject("O");
    auto& c = o.addComponent<Waiter>();
    int counter = 0;
    // The coroutine reaches counter through the closure object, so loop has to stay alive as long
    // as a routine made from it can resume.
    auto loop = [&]() -> Routine {
        for (;;) {
            ++counter;
            co_await nextFrame();
        }
    };
    c.startRoutine(loop());
    EXPECT_EQ(counter, 1);  // ran up to the first wait
    e.frame(dt);
    EXPECT_EQ(counter, 2);
    c.setEnabled(false);  // disabling the component does not stop it
    e.frame(dt);
    EXPECT_EQ(counter, 3);
    o.setActive(false);
    e.frame(dt);
    EXPECT_EQ(counter, 3);
    o.setActive(true);
    e.frame(dt);
    EXPECT_EQ(counter, 3);  // a stopped routine stays stopped
    o.setActive(false);
    // The id 0 means nothing was started. The counter staying at 3 also shows that calling loop()
    // runs none of its body by itself.
    EXPECT_EQ(c.startRoutine(loop()), 0u);  // an inactive object runs no routines
    EXPECT_EQ(counter, 3);
}

namespace {
struct SelfHider : Component {
    int after = 0;
    int startFrame = 0, doneFrame = 0;
    void update() override {
        // Zero stands for "not started yet", so waitHalf is started by one update only.
        if (startFrame) return;
        startFrame = time().frameCount;
        startRoutine(waitHalf());
    }
    Routine waitHalf() {
        co_await gameSeconds(0.5);
        doneFrame = time().frameCount;
    }
    Routine hideSelf() {
        co_await nextFrame();
        object().setActive(false);  // stops this very routine
        ++after;                    // still runs up to the next wait
        co_await nextFrame();
        ++after;
    }
};
}  // namespace

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Engine e;
    Object& o = e.createObject("O");
    auto& c = o.addComponent<SelfHider>();
    c.startRoutine(c.hideSelf());
    for (int i = 0; i < 3; ++i) e.frame(dt);
    EXPECT_EQ(c.after, 1);
    // No routine is left at all, which would also catch a waitHalf that update had started.
    EXPECT_EQ(e.routines().count(), 0u);
}

TEST(Routines, AWaitStartedInUpdateMeasuresFromThisFrame) {
    Engine e;
    auto& c = e.createObject("O").addComponent<SelfHider>();
    for (int i = 0; i < 40; ++i) e.frame(dt);
    // 0.5 s at 60 frames a second is 30 frames, counted from the frame whose update began the
    // wait. Had the wait not ended within the 40 frames, doneFrame would still be 0 and the
    // difference would not be 30.
    EXPECT_EQ(c.doneFrame - c.startFrame, 30);
}

namespace {
// Routines that take what they read as parameters, the way a request's answer is handed on: the
// caller's strings are temporaries gone long before the routine reads them.
struct AnswerReader : Component {
    std::vector<std::string> read;
    Routine readLater(std::string answer, int frames) {
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        read.push_back(answer);
    }
    Routine handOn(std::string answer) {
        // The child gets its own string, and the parent's answer must survive the child's two
        // frames because it is read afterwards.
        co_await readLater(answer + " (child)", 2);
        read.push_back(answer);
    }
};
}  // namespace

TEST(Routines, ParametersOfStartedAndChildRoutinesOutliveTheCallersTemporaries) {
    Engine e;
    Object& o = e.createObject("O");
    auto& c = o.addComponent<AnswerReader>();
    const std::string longAnswer(64, 'x');  // past the short-string buffer: a dangling read shows
    c.startRoutine(c.readLater(std::string("2026-12-27/20:15:00/") + longAnswer, 1));
    c.startRoutine(c.handOn(std::string("2026-12-27/20:15:01/") + longAnswer));
    // readLater finishes after one frame, the child after two and its parent after that, which
    // gives the order of the three strings below.
    for (int i = 0; i < 4; ++i) e.frame(dt);
    EXPECT_EQ(c.read, (std::vector<std::string>{"2026-12-27/20:15:00/" + longAnswer,
                                                "2026-12-27/20:15:01/" + longAnswer + " (child)",
                                                "2026-12-27/20:15:01/" + longAnswer}));
    // Stopped while its child waits: each frame and each parameter is freed once.
    c.startRoutine(c.handOn(std::string("stopped/") + longAnswer));
    // One frame uses up one of the child's two waits, so parent and child are both suspended when
    // the object is destroyed.
    e.frame(dt);
    e.destroy(o);
    e.frame(dt);
    EXPECT_EQ(e.routines().count(), 0u);
}
