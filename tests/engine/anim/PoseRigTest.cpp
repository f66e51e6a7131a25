/*
 * Checks how weighted rigs turn a bone towards their stored poses, on top of its own rotation or
 * the one the Animator gave it. The fixture puts the rigs in a hierarchy outside the model and
 * names its root in the model's RigBuilder. Tests set weights, step frames and read the bone's
 * angle. All three rigs aim at the same bone, so the angle shows which were applied and in what
 * order.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseRig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// Gives the angle of the whole rotation from 0 to 180 degrees, whatever its axis, so a turn of -90
// reads as 90. Taking the absolute value of w makes q and -q, which are the same rotation, give
// the same angle.
float pitchOf(const Object& bone) {
    const glm::quat q = bone.transform().localRotation();
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(q.x, q.y, q.z)), std::abs(q.w)));
}

// A model with one bone, and the rig hierarchy of the dive: "Zielen" holding two rigs, then one
// rig per trick.
struct PoseRigTest : AnimFixture {
    Object* model = nullptr;
    Object* bone = nullptr;
    Object* rigs = nullptr;
    PoseRig* front = nullptr;
    PoseRig* back = nullptr;
    PoseRig* trick = nullptr;
    Animator* anim = nullptr;
    // The order of creation matters: front, back and trick follow each other in the hierarchy, and
    // the order test relies on it.
    PoseRigTest() {
        model = &e.createObject("Diver");
        bone = &model->createChild("Hips").createChild("Spine");
        anim = &model->addComponent<Animator>();
        rigs = &e.createObject("AnimationRigs");
        Object& zielen = rigs->createChild("Zielen");
        front = &rig(zielen.createChild("ZielenFront"), 90);
        back = &rig(zielen.createChild("ZielenBack"), 0);
        trick = &rig(rigs->createChild("Frontflip"), 60);
        auto& builder = model->addComponent<RigBuilder>();
        setField(builder, "rigs", Json::array({"AnimationRigs"}));
    }
    // The bone path starts at the model that holds the RigBuilder, not at the object that carries
    // the rig.
    PoseRig& rig(Object& o, float pitch) {
        auto& r = o.addComponent<PoseRig>();
        setField(r, "pose",
                 Json::parse(R"([{"bone": "Hips/Spine", "rotation": [)" + std::to_string(pitch) +
                             ", 0, 0]}]"));
        return r;
    }
};

}  // namespace

TEST_F(PoseRigTest, WeightStaysInZeroToOne) {
    // NaN compares false with everything, so a limit built on comparisons alone could let it
    // through; it has to read as 0.
    const std::pair<float, float> cases[] = {
        {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.0f}};
    for (auto [set, read] : cases) {
        front->setWeight(set);
        EXPECT_FLOAT_EQ(front->weight(), read) << set;
    }
    Object& fresh = e.createObject("Candle");
    fresh.setActive(false);
    auto& loaded = fresh.addComponent<PoseRig>();
    // A weight loaded as data is held to the same range as one passed to setWeight: 3 becomes 1.
    setField(loaded, "weight", 3.0);
    EXPECT_FLOAT_EQ(loaded.weight(), 1.0f);
}

TEST_F(PoseRigTest, HalfWeightBlendsHalfwayAndDoesNotCreepFrameByFrame) {
    front->setWeight(0.5f);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 45.0f, 1e-3f);
    // If each frame blended from the last result instead of the bone's own rotation, 45 would
    // become 67.5, then 78.75, and creep up to 90.
    frames(30);
    EXPECT_NEAR(pitchOf(*bone), 45.0f, 1e-3f);
    front->setWeight(1.0f);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 90.0f, 1e-3f);
    // At weight 0 the bone goes back to its own rotation and does not stay at the last blend.
    front->setWeight(0.0f);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 0.0f, 1e-3f);
}

TEST_F(PoseRigTest, RigsApplyInHierarchyOrderAndInactiveOnesAreSkipped) {
    // ZielenFront, then ZielenBack over it, then the trick over both.
    front->setWeight(1.0f);
    // Front turns the bone to 90, then back pulls it halfway to its 0, which leaves 45. In the
    // opposite order front would win with 90. The trick at full weight then replaces both with 60.
    back->setWeight(0.5f);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 45.0f, 1e-3f);
    trick->setWeight(1.0f);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 60.0f, 1e-3f);
    // The weights stay at 1 and 0.5; being inactive is what takes these rigs out and leaves
    // front's 90.
    trick->object().setActive(false);
    back->object().setActive(false);
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 90.0f, 1e-3f);
}

TEST_F(PoseRigTest, BlendsOverWhatTheAnimatorPosedAndStopsWithIt) {
    setField(*anim, "controller", Json::parse(R"({"states": [{"name": "Lean", "clip": {
        "duration": 1, "tracks": [{"path": "Hips/Spine", "property": "localRotation",
        "keys": [{"time": 0, "value": [30, 0, 0]}]}]}}]})"));
    trick->setWeight(0.5f);  // halfway from the animated 30 to the pose's 60
    frames(3);
    EXPECT_NEAR(pitchOf(*bone), 45.0f, 1e-3f);

    // The trick still has weight 0.5, so a rig that kept working would turn the 10 set below into
    // 35.
    anim->setEnabled(false);  // a ragdoll: the rigs leave the bones alone
    bone->transform().setLocalEulerAngles({10, 0, 0});
    frames(2);
    EXPECT_NEAR(pitchOf(*bone), 10.0f, 1e-3f);
}

TEST_F(PoseRigTest, BonesMovedByOthersBlendFromTheirNewRotation) {
    front->setWeight(0.5f);
    frames(1);
    // Halfway from -90 to front's 90 is 0. A rig that still blended from the remembered rotation
    // of 0 would give 45.
    bone->transform().setLocalEulerAngles({-90, 0, 0});
    frames(1);
    EXPECT_NEAR(pitchOf(*bone), 0.0f, 1e-3f);
}

TEST_F(PoseRigTest, ABoneOfAReplacedPoseListReturnsToItsOwnRotationWhenLetGo) {
    // Lets the rigs work with the one-bone list first, so the new list replaces one already in
    // use.
    frames(2);
    Object& hips = *model->find("Hips");
    // A longer list: it is looked up again.
    setField(*trick, "pose", Json::parse(R"([{"bone": "Hips/Spine", "rotation": [60, 0, 0]},
        {"bone": "Hips", "rotation": [60, 0, 0]}])"));
    trick->setWeight(1.0f);
    frames(1);
    EXPECT_NEAR(pitchOf(hips), 60.0f, 1e-3f);
    // Hips was not in the first list, so its own rotation has to be noted when the new list is
    // taken up, or there would be nothing to return to.
    trick->setWeight(0.0f);
    frames(1);
    EXPECT_NEAR(pitchOf(hips), 0.0f, 1e-3f);
}

TEST_F(PoseRigTest, ABoneTakenAwayRenamedMovedOrReorderedIsLookedUpAgain) {
    Object& hips = *model->find("Hips");
    Object& elsewhere = e.createObject("Elsewhere");
    // Each change leaves a second "Spine", which was there all along, the one the path finds.
    const std::pair<const char*, std::function<void(Object & old, Object & second)>> changes[] = {
        {"destroyed", [&](Object& old, Object&) { e.destroy(old); }},
        {"renamed", [&](Object& old, Object&) { old.setName("OldSpine"); }},
        {"moved out", [&](Object& old, Object&) { old.setParent(&elsewhere); }},
        {"reordered", [&](Object&, Object& second) { second.setSiblingIndex(0); }},
    };
    front->setWeight(1.0f);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // After each change the path finds the former second bone, so every pass starts from the
        // survivor of the one before.
        Object& old = *model->find("Hips/Spine");
        Object& second = hips.createChild("Spine");
        frames(1);
        ASSERT_EQ(model->find("Hips/Spine"), &old);
        EXPECT_NEAR(pitchOf(old), 90.0f, 1e-3f);
        EXPECT_NEAR(pitchOf(second), 0.0f, 1e-3f);
        change(old, second);
        // No weight was given to back, so switching its object on or off does not alter the
        // expected angle.
        back->object().setActive(!back->object().activeSelf());  // the rigs are looked at again
        frames(2);
        EXPECT_NEAR(pitchOf(second), 90.0f, 1e-3f);
    }
}
