#include <gtest/gtest.h>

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
    EXPECT_NEAR(e.x, 60.0f, 1e-3f);
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    EXPECT_NEAR(e.z, 180.0f, 1e-3f);
    const glm::vec3 small =
        Transform::toEuler(glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0)));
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
    expectVec(w.transform().forward(), {1, 0, 0});
}
