#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void expectVec(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}
}  // namespace

TEST(Transform, EulerRoundTripOfTheArrowPoses) {
    for (glm::vec3 e :
         {glm::vec3(0, 90, 13.151f), glm::vec3(0, 90, 357.0f), glm::vec3(30, 200, 10)})
        expectVec(Transform::toEuler(Transform::fromEuler(e)), e);
    // Yaw turns forward (z) toward right (x); pitch turns forward toward down.
    expectVec(Transform::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    expectVec(Transform::fromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, PitchPastTheVerticalReadsFoldedWithYawAtHalfTurn) {
    // A body turned 120 degrees about its side axis reads as pitch 60 with yaw 180.
    const glm::vec3 e =
        Transform::toEuler(glm::angleAxis(glm::radians(120.0f), glm::vec3(1, 0, 0)));
    // Turned by 120 degrees, forward is (0, -0.87, -0.5): its drop gives pitch 60, and its
    // back-facing z gives yaw 180. Up then points below the horizon, so roll is 180 too.
    EXPECT_NEAR(e.x, 60.0f, 1e-3f);
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    EXPECT_NEAR(e.z, 180.0f, 1e-3f);
    const glm::vec3 small =
        Transform::toEuler(glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0)));
    // A negative pitch reads as its positive turn: -30 comes back as 330.
    expectVec(small, {330.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST(Transform, ParentingWithAndWithoutKeepingTheWorldPose) {
    Engine e;
    Object& parent = e.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = e.createObject("C");
    child.transform().setPosition({0, 0, 1});

    // Keeping the world pose means the parent's pose is divided out: under a parent turned by 90
    // degrees and scaled by 2, the child ends with local position (-0.5, 0, -5) and local scale
    // 0.5.
    child.setParent(&parent, true);
    expectVec(child.transform().position(), {0, 0, 1});
    expectVec(child.transform().lossyScale(), {1, 1, 1});

    Object& other = e.createObject("O");
    other.transform().setLocalPosition({0, 0, 1});
    other.setParent(&parent, false);
    expectVec(other.transform().position(), {12, 0, 0});  // local (0,0,1) scaled 2, turned to +x

    expectVec(parent.transform().forward(), {1, 0, 0});
    expectVec(parent.transform().up(), {0, 1, 0});
    expectVec(parent.transform().inverseTransformPoint(other.transform().position()), {0, 0, 1});
}

TEST(Transform, RotateAboutOwnAndWorldAxes) {
    Engine e;
    Object& o = e.createObject("O");
    o.transform().setLocalEulerAngles({0, 90, 0});
    o.transform().rotate({90, 0, 0}, Space::Self);  // own side axis is world -z... pitch forward
    expectVec(o.transform().forward(), {0, -1, 0});
    Object& w = e.createObject("W");
    w.transform().setLocalEulerAngles({0, 90, 0});
    w.transform().rotate({90, 0, 0}, Space::World);  // about world x: right stays -z? forward stays
    // Forward already lies along world x, the axis turned about, so it cannot move.
    expectVec(w.transform().forward(), {1, 0, 0});
}

namespace {
// The world pose by walking up the tree, as the cache must give it bit for bit.
glm::vec3 walkedPosition(const Object& o) {
    glm::vec3 p = o.transform().localPosition();
    for (const Object* a = o.parent(); a; a = a->parent()) {
        const Transform& t = a->transform();
        // Scale, then turn, then shift, one parent at a time. The test compares with EXPECT_EQ, so
        // merging these steps into a matrix could change the last bits and break it.
        p = t.localRotation() * (t.localScale() * p) + t.localPosition();
    }
    return p;
}
}  // namespace

TEST(Transform, CachedWorldPoseFollowsEveryChangeAboveIt) {
    Engine engine;
    Object& root = engine.createObject("Root");
    Object& mid = root.createChild("Mid");
    Object& leaf = mid.createChild("Leaf");
    Object& other = engine.createObject("Other");
    mid.transform().setLocalPosition({1, 2, 3});
    leaf.transform().setLocalPosition({0.5f, 0, 0});
    other.transform().setLocalScale({2, 2, 2});
    other.transform().setLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    const uint64_t seen = leaf.transform().version();
    EXPECT_EQ(leaf.transform().version(), seen);  // reading changes nothing

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order on one tree, each from the state the last one left. Mid is already
    // turned by 40 degrees when the root scales y by 3, so the leaf's own offset is stretched too:
    // its y becomes 3 * (2 + 0.5 * sin 40), about 6.96.
    const Step steps[] = {
        {"root moves",
         [&] {
             root.transform().setLocalPosition({10, 0, 0});
         }},
        {"mid turns", [&] { mid.transform().rotate(glm::vec3(0, 0, 1), 40.0f); }},
        {"root scales",
         [&] {
             root.transform().setLocalScale({1, 3, 1});
         }},
        {"mid is reparented", [&] { mid.setParent(&other, false); }},
        {"mid is placed in the world",
         [&] {
             mid.transform().setPosition({-1, -2, -3});
         }},
        {"mid becomes a root", [&] { mid.setParent(nullptr, false); }},
    };
    uint64_t last = seen;
    for (const Step& s : steps) {
        (void)leaf.transform().position();  // fresh before the change
        (void)leaf.transform().localToWorldMatrix();
        s.change();
        const Transform& t = leaf.transform();
        const glm::vec3 walked = walkedPosition(leaf);
        EXPECT_EQ(t.position(), walked) << s.what;
        // The matrix may round differently on its way to the same point, so it is compared within
        // a tolerance.
        const glm::vec4 m = t.localToWorldMatrix() * glm::vec4(0, 0, 0, 1);
        expectVec(glm::vec3(m), walked);
        EXPECT_NE(t.version(), last) << s.what;
        last = t.version();
    }
    // A sibling's change leaves the leaf's pose as it was.
    mid.createChild("Sibling").transform().setLocalPosition({7, 7, 7});
    EXPECT_EQ(leaf.transform().version(), last);
}

namespace {

struct MoveCounter : TransformWatcher {
    int heard = 0;
    void transformMoved(Transform&) override { ++heard; }
};

}  // namespace

TEST(Transform, WatcherHearsTheFirstChangeAfterEachReadFromItselfOrAbove) {
    Engine e;
    Object& root = e.createObject("Root");
    Object& mid = root.createChild("Mid");
    Object& leaf = mid.createChild("Leaf");
    MoveCounter counter;
    leaf.transform().setWatcher(&counter);
    (void)leaf.transform().position();
    // The leaf was just read, so this change two levels up is heard; the next two find it unread
    // and stay silent.
    root.transform().setPosition({1, 0, 0});
    mid.transform().setLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    leaf.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(counter.heard, 1);  // unread since: the first change said all there was to say
    (void)leaf.transform().rotation();
    mid.transform().setLocalPosition(mid.transform().localPosition());  // the same value
    EXPECT_EQ(counter.heard, 1);
    mid.setParent(nullptr);
    EXPECT_EQ(counter.heard, 2);
    (void)leaf.transform().lossyScale();
    // Clearing the watcher stops the calls, and the leaf no longer points at the counter, which is
    // destroyed before the engine because locals go in reverse order.
    leaf.transform().setWatcher(nullptr);
    leaf.transform().setPosition({0, 5, 0});
    EXPECT_EQ(counter.heard, 2);
}

// A step up the tree with no offset, turn or scale is passed quickly; the point must come out
// bit for bit as the whole product gives it, zeros' signs and non-finite values included. Every
// step is a unit here, so nothing after one hides what it did.
TEST(Transform, PointsThroughUnitStepsComeOutAsTheWholeProductGivesThem) {
    Engine e;
    Object& top = e.createObject("Top");
    Object& unit = top.createChild("Unit");
    Object& leaf = unit.createChild("Leaf");
    const auto product = [&](glm::vec3 v) {
        for (const Object* o = &leaf; o; o = o->parent()) {
            const Transform& t = o->transform();
            v = t.localRotation() * (t.localScale() * v) + t.localPosition();
        }
        return v;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec3 points[] = {{0.0f, -0.0f, 1.5f},
                                {-0.0f, -0.0f, -0.0f},
                                {inf, 0.0f, -0.0f},
                                {std::nanf(""), 1.0f, -0.0f},
                                {1e-40f, -3.0f, 7.25f}};
    // The unit step as it starts, scaled, and set back.
    const float scales[] = {1.0f, 2.0f, 1.0f};
    for (float scale : scales) {
        unit.transform().setLocalScale(glm::vec3(scale));
        for (const glm::vec3& p : points) {
            const glm::vec3 got = leaf.transform().transformPoint(p);
            const glm::vec3 want = product(p);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "scale " << scale << ", point " << p.x << " " << p.y << " " << p.z;
        }
    }
}
