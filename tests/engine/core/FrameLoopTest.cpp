/*
 * Tests the engine's frame loop and what hangs on it: component hooks, coroutines, destruction,
 * lookups, handles, scene loading, time and random numbers. Small components and a system append a
 * word to one global log whenever the engine calls them, and a test compares the log with the
 * expected order. Since the log outlives a test, those that use it clear it first, and again after
 * any setup calls they don't want to see. Several changes, such as destroying an object, take
 * effect in a later frame() call, so where the frames stand in a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

// Logs every hook under its own id, so that several recorders can be told apart in one log.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string n = "r") : id(std::move(n)) {}
    void awake() override { gLog.push_back(id + ".awake"); }
    void onEnable() override { gLog.push_back(id + ".onEnable"); }
    void start() override { gLog.push_back(id + ".start"); }
    void update() override { gLog.push_back(id + ".update"); }
    void lateUpdate() override { gLog.push_back(id + ".lateUpdate"); }
    void onDisable() override { gLog.push_back(id + ".onDisable"); }
    void onDestroy() override { gLog.push_back(id + ".onDestroy"); }
};

struct PhaseSpy : System {
    void run(Phase p, Engine&) override {
        // Indexed by the value of the phase, so the names must stay in the order of the Phase enum
        // and cover all its values.
        static const char* names[] = {"Input", "Pointer", "Physics", "Animation", "Draw", "Commit"};
        gLog.push_back(names[static_cast<int>(p)]);
    }
};

struct RoutineRecorder : Component {
    void start() override {
        // The lambda object is gone once the statement ends, while the coroutine lives on. It
        // captures nothing, so it can't be left reading a destroyed closure.
        startRoutine([]() -> Routine {
            for (;;) {
                co_await nextFrame();
                gLog.push_back("routine");
            }
        }());
        startRoutine([]() -> Routine {
            for (;;) {
                co_await endOfFrame();
                gLog.push_back("endOfFrame");
            }
        }());
    }
};

constexpr float dt = 1.0f / 60.0f;

// Types that override some frame hooks, directly, through a base, or out of sight.
struct Quiet : Component {};
struct LateOnly : Component {
    void lateUpdate() override { gLog.push_back("late.lateUpdate"); }
};
struct ViaBase : Recorder {
    ViaBase() : Recorder("base") {}
};
// The private override can't be named from outside, so frameHooksOf has to report the hook rather
// than miss it. A component wrongly reported costs an empty call; one left out would not be
// updated.
struct Hidden : Component {
  private:
    void update() override { gLog.push_back("hidden.update"); }
};

// Checked while compiling: a type without overrides reports no hooks, and overrides inherited from
// a base count as its own.
static_assert(frameHooksOf<Quiet>() == 0);
static_assert(frameHooksOf<LateOnly>() == LateUpdateHook);
static_assert(frameHooksOf<ViaBase>() == AllFrameHooks);
static_assert(frameHooksOf<Hidden>() & UpdateHook);

}  // namespace

TEST(FrameLoop, HooksRunInFrameOrder) {
    gLog.clear();
    Engine e;
    e.addSystem(std::make_unique<PhaseSpy>());
    Object& o = e.createObject("A");
    o.addComponent<Recorder>("a");
    o.addComponent<RoutineRecorder>();
    // The first frame runs start(), which launches the routines. It is cleared from the log so
    // that the second shows an ordinary frame.
    e.frame(dt);
    gLog.clear();
    e.frame(dt);
    // Routines waiting for the next frame resume between update and Physics; those waiting for the
    // end of the frame resume after Draw and before Commit.
    const std::vector<std::string> expected = {"Input",      "Pointer",   "a.update",     "routine",
                                               "Physics",    "Animation", "a.lateUpdate", "Draw",
                                               "endOfFrame", "Commit"};
    EXPECT_EQ(gLog, expected);
}

TEST(FrameLoop, FrameHooksReachOnlyTheirOverridersInWakeOrder) {
    gLog.clear();
    Engine e;
    Object& o = e.createObject("A");
    o.addComponent<Quiet>();
    o.addComponent<LateOnly>();
    o.addComponent<Recorder>("a");
    o.addComponent(std::make_unique<Hidden>());  // type not known here: every hook is visited
    Object& child = o.createChild("B");
    child.addComponent<ViaBase>();
    auto& quiet = child.addComponent<Quiet>();
    e.frame(dt);
    gLog.clear();
    // Removing a component without frame hooks must not disturb the order of the others.
    e.destroy(quiet);
    e.frame(dt);
    o.addComponent<Recorder>("later");  // woke last, so it comes last
    gLog.clear();
    e.frame(dt);
    // The order is that of waking, not of the object tree: "later" sits on the parent but follows
    // "base" on the child. Its start still runs ahead of all updates in the frame.
    const std::vector<std::string> expected = {
        "later.start",     "a.update",     "hidden.update",   "base.update",     "later.update",
        "late.lateUpdate", "a.lateUpdate", "base.lateUpdate", "later.lateUpdate"};
    EXPECT_EQ(gLog, expected);
}

TEST(FrameLoop, LifecycleOfAddedDisabledAndDestroyedComponents) {
    gLog.clear();
    Engine e;
    Object& o = e.createObject("A");
    auto& r = o.addComponent<Recorder>("a");
    // awake and onEnable run inside addComponent; start waits for the first frame in which the
    // component is enabled.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    gLog.clear();
    r.setEnabled(false);
    e.frame(dt);  // disabled: no start, no update
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.onDisable"}));
    gLog.clear();
    r.setEnabled(true);
    e.frame(dt);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
    gLog.clear();
    Handle<Object> h(&o);
    e.destroy(o);
    EXPECT_TRUE(h);  // destruction waits for the end of the frame
    e.frame(dt);
    EXPECT_FALSE(h);
    // The object still gets its update and lateUpdate in the frame that removes it, and onDisable
    // comes before onDestroy.
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

TEST(FrameLoop, DelayedDestructionUsesGameTime) {
    Engine e;
    Handle<Object> h(&e.createObject("Temp"));
    e.destroy(*h, 0.5f);
    // 29 frames are 0.483 s, short of the delay. 30 land right on 0.5 s, where float rounding
    // could decide, so the test runs 31 before it looks again.
    for (int i = 0; i < 29; ++i) e.frame(dt);
    EXPECT_TRUE(h);
    e.frame(dt);
    e.frame(dt);
    EXPECT_FALSE(h);
}

TEST(FrameLoop, DeactivationReachesChildrenAndStopsRoutines) {
    gLog.clear();
    Engine e;
    Object& parent = e.createObject("P");
    Object& child = parent.createChild("C");
    child.addComponent<Recorder>("c");
    auto& rr = child.addComponent<RoutineRecorder>();
    // Lets start() run, without which there would be no routines to stop.
    e.frame(dt);
    EXPECT_GT(e.routines().count(), 0u);
    gLog.clear();
    // Takes effect inside the call: the child is told and its routines are gone before another
    // frame runs.
    parent.setActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.onDisable"}));
    EXPECT_EQ(e.routines().count(), 0u);
    EXPECT_FALSE(rr.isActiveAndEnabled());
    gLog.clear();
    e.frame(dt);
    EXPECT_TRUE(gLog.empty());
    parent.setActive(true);
    // Switching on again repeats onEnable, but not awake.
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.onEnable"}));
}

TEST(Lookups, FindInactiveChildrenByPathTagAndType) {
    Engine e;
    Object& canvas = e.createObject("Canvas");
    Object& label = canvas.createChild("Label");
    Object& stars = label.createChild("Stars");
    stars.addComponent<Recorder>("s");
    // Stars itself stays switched on; it is inactive through its parent.
    label.setActive(false);
    EXPECT_EQ(canvas.find("Label/Stars"), &stars);
    EXPECT_EQ(e.find("Canvas/Label/Stars"), &stars);
    EXPECT_EQ(canvas.find("Label/Nope"), nullptr);
    EXPECT_EQ(canvas.find("Nope/Stars"), nullptr);
    // Inactive children are included by default; passing false leaves them out.
    EXPECT_NE(canvas.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(canvas.getComponentInChildren<Recorder>(false), nullptr);
    stars.setTag("Music");
    EXPECT_EQ(e.findWithTag("Music"), nullptr);  // by tag only active objects
    label.setActive(true);
    EXPECT_EQ(e.findWithTag("Music"), &stars);
    EXPECT_EQ(canvas.child(0), &label);
    // An index past the end gives nullptr.
    EXPECT_EQ(canvas.child(3), nullptr);
}

TEST(Handles, ReadEmptyAfterDestroyAndSceneChange) {
    Engine e;
    Object& o = e.createObject("A");
    Handle<Recorder> comp(&o.addComponent<Recorder>());
    Handle<Object> obj(&o);
    e.destroy(o);
    e.frame(dt);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);

    Handle<Object> inScene(&e.createObject("B"));
    Object& kept = e.createObject("Kept");
    e.dontDestroyOnLoad(kept);
    Handle<Object> keptH(&kept);
    // The scene changes at once, without a frame: objects of the old scene go, and those marked to
    // be kept stay.
    e.activateScene(std::make_unique<Scene>("Next"));
    EXPECT_FALSE(inScene);
    EXPECT_TRUE(keptH);
    EXPECT_EQ(e.activeSceneName(), "Next");
}

namespace {
// Knows a single scene, "Menu", so that any other name takes the failure path.
struct MapSource : SceneSource {
    bool hasScene(const std::string& n) const override { return n == "Menu"; }
    std::unique_ptr<Scene> buildScene(const std::string& n) override {
        auto s = std::make_unique<Scene>(n);
        s->createRoot("MenuRoot");
        return s;
    }
};
}  // namespace

TEST(SceneLoading, ProgressHoldsAtNinetyUntilActivationIsAllowed) {
    Engine e;
    MapSource src;
    e.setSceneSource(&src);
    e.activateScene(std::make_unique<Scene>("Launch"));
    auto load = e.loadSceneAsync("Menu");
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress, 0.0f);
    // One frame brings the progress to 0.9, and there it stays, with the old scene active, for as
    // long as activation is held back.
    for (int i = 0; i < 5; ++i) {
        e.frame(dt);
        EXPECT_FLOAT_EQ(load->progress, 0.9f);
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(e.activeSceneName(), "Launch");
    }
    load->allowSceneActivation = true;
    EXPECT_EQ(e.activeSceneName(), "Launch");  // only at the start of a frame
    e.frame(dt);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(e.activeSceneName(), "Menu");
    EXPECT_NE(e.find("MenuRoot"), nullptr);

    // An unknown scene doesn't throw. The load finishes with an error that contains the name, and
    // the active scene stays.
    auto bad = e.loadSceneAsync("Nowhere");
    e.frame(dt);
    EXPECT_TRUE(bad->isDone());
    EXPECT_NE(bad->error.find("Nowhere"), std::string::npos);
    EXPECT_EQ(e.activeSceneName(), "Menu");
}

TEST(TimeAndRandom, ScaleAndSeededRanges) {
    Engine e;
    e.time().timeScale = 0.0f;
    e.frame(dt);
    EXPECT_EQ(e.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, dt);
    // A frame counts even when the time scale stops game time.
    EXPECT_EQ(e.time().frameCount, 1);

    Random a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, so this yields 3, 4 or 5. The float range
        // below may touch both ends.
        const int v = a.range(3, 6);
        EXPECT_EQ(v, b.range(3, 6));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawLow |= v == 3;
        const float f = a.range(-1.0f, 1.0f);
        // The result isn't needed, but b must draw as often as a, or the two would fall out of
        // step and the next comparison would fail.
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Lookups, RootsDestroyedInOneFrameLeaveTheOthersInOrder) {
    Engine e;
    std::vector<Object*> made;
    for (int i = 0; i < 8; ++i) made.push_back(&e.createObject("R" + std::to_string(i)));
    e.frame(1.0f / 60);
    // Takes two neighbours and both ends, so that closing the gaps is tested at the edges too.
    // After the next frame these four pointers must not be used.
    for (int i : {0, 3, 4, 7}) e.destroy(*made[static_cast<size_t>(i)]);
    made[5]->setParent(made[1]);  // a root leaves by reparenting, in the same frame
    e.frame(1.0f / 60);
    std::vector<std::string> names;
    for (auto& r : e.activeScene().roots()) names.push_back(r->name());
    // 0, 3, 4 and 7 are destroyed and 5 now hangs below R1, which leaves 1, 2 and 6 in their old
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"R1", "R2", "R6"}));
    EXPECT_EQ(made[6]->siblingIndex(), 2u);
    EXPECT_EQ(e.find("R1/R5"), made[5]);
    made[6]->setSiblingIndex(0);
    // Back among the roots, R5 joins at the end and not in its former place.
    made[5]->setParent(nullptr);
    names.clear();
    for (auto& r : e.activeScene().roots()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"R6", "R1", "R2", "R5"}));
    // The index stored in each root has to match its real position after all these moves.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(e.activeScene().roots()[i]->siblingIndex(), i);
    EXPECT_EQ(e.find("R3"), nullptr);
}
