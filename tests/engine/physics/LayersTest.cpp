/*
 * Checks the layer matrix on its own, through parse errors, layer lookup and bit masks, and then
 * its effect on contacts in a running world. The fixture installs a two-layer matrix before a test
 * makes its first object. The tests build limbs, balls and boxes, run frames and compare the
 * strings their recorders heard, in order. Overlap, fast sweeps, solid contact, a layer changed in
 * mid-run and an unknown layer name are covered in turn.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using physics_test::Recorder;
using Heard = std::vector<std::string>;

// Default meets all; limbs meet only the default layer.
const char* limbMatrix = R"({"meets": {
    "Default": ["Default", "Limbs"],
    "Limbs": ["Default"]}})";

// One matrix that parse must refuse. Field and reason are matched word for word against the first
// problem reported, so a change to a message means a change here.
struct BadMatrix {
    const char* text;
    const char* field;
    const char* reason;
};

TEST(CollisionLayers, BadMatricesNameTheFieldAndValue) {
    const BadMatrix cases[] = {
        {"[1]", "meets", "expected an object of layer name to layer names"},
        {R"({"meets": {"Limbs": ["Limbs"]}})", "meets", "no \"Default\" layer"},
        {R"({"meets": {"Default": ["Default", "Limb"]}})", "meets.Default",
         "unknown layer \"Limb\""},
        {R"({"meets": {"Default": ["Default", "Limbs"], "Limbs": []}})", "meets.Default",
         "\"Default\" and \"Limbs\" must list each other, or neither"},
        {R"({"meets": {"Default": "Default"}})", "meets.Default", "expected a list of layer names"},
    };
    for (const BadMatrix& c : cases) {
        try {
            engine::CollisionLayers::parse(c.text, "layers.json");
            // Reached only when parse returns without throwing. ADD_FAILURE marks the test failed
            // but lets the loop go on to the other rows.
            ADD_FAILURE() << c.text << " was taken";
        } catch (const engine::DataError& e) {
            ASSERT_FALSE(e.problems().empty());
            EXPECT_EQ(e.problems()[0].file, "layers.json");
            EXPECT_EQ(e.problems()[0].field, c.field) << c.text;
            EXPECT_EQ(e.problems()[0].reason, c.reason) << c.text;
        }
    }
}

TEST(CollisionLayers, ReadsTheMatrixAndAMissingFileMeansOneLayer) {
    const auto layers = engine::CollisionLayers::parse(limbMatrix, "layers.json");
    const int limbs = layers.indexOf("Limbs");
    ASSERT_EQ(layers.indexOf("Default"), 0);
    // Has to stop the test on failure: an unknown name gives -1, and shifting by a negative count
    // below would be undefined.
    ASSERT_GT(limbs, 0);
    EXPECT_EQ(layers.indexOf("Nothing"), -1);
    // Bit i of a mask stands for layer i. With Limbs at index 1, Default meets 1 | 2 = 3, while
    // Limbs meets only bit 0, which is 1.
    EXPECT_EQ(layers.meets(0), 1u | (1u << limbs));
    EXPECT_EQ(layers.meets(limbs), 1u);
    const auto none = engine::CollisionLayers::load("/nonexistent/layers.json");
    EXPECT_EQ(none.names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(none.meets(0), 1u);
}

class LayersTest : public PhysicsTest {
  protected:
    void SetUp() override {
        world.setLayers(engine::CollisionLayers::parse(limbMatrix, "layers.json"));
    }
    // A kinematic trigger limb moved by code each frame.
    engine::Object& limb(const std::string& name, const glm::vec3& at, float radius = 0.2f) {
        engine::Object& o = place(engine.createObject(name), at);
        o.addComponent<Recorder>();
        auto& s = o.addComponent<engine::SphereCollider>();
        s.radius = radius;
        s.setTrigger(true);
        s.setLayer("Limbs");
        o.addComponent<engine::RigidBody>().isKinematic = true;
        return o;
    }
};

TEST_F(LayersTest, LimbsOverlappingEachOtherPairNeverButMeetTheDefaultLayer) {
    auto& a = limb("A", {0, 0, 0});
    // The centres are 0.1 m apart and the radii add up to 0.4 m, so the two limbs overlap deeply
    // and only the matrix keeps them from pairing.
    auto& b = limb("B", {0.1f, 0, 0});
    auto& rock = staticBox("Rock", {0, 0, 0}, {1, 1, 1}, true);
    frames(3);
    EXPECT_EQ(rec(a).heard, Heard{"trigger:Rock"});
    EXPECT_EQ(rec(b).heard, Heard{"trigger:Rock"});
    EXPECT_EQ(rec(rock).heard, (Heard{"trigger:A", "trigger:B"}));
}

// The sweep of a fast limb counts every default-layer trigger on its way, and no limb.
TEST_F(LayersTest, FastLimbSweepsThroughThinTriggersOfOnlyTheLayersItMeets) {
    auto& mover = limb("Mover", {0, 5, 0}, 0.1f);
    auto& other = limb("Other", {0, 2.5f, 0}, 0.1f);
    auto& sheet = staticBox("Sheet", {0, 2.5f, 0}, {2, 0.02f, 2}, true);
    // Settles the start poses, so that the next move is a sweep from y = 5. Other already sits in
    // the sheet and is heard now, which puts it ahead of Mover in the sheet's list.
    frames(1);
    mover.transform().setPosition({0, 0, 0});  // straight through both within one step
    frames(1);
    EXPECT_EQ(rec(mover).heard, Heard{"trigger:Sheet"});
    EXPECT_EQ(rec(other).heard, Heard{"trigger:Sheet"});
    EXPECT_EQ(rec(sheet).heard, (Heard{"trigger:Other", "trigger:Mover"}));
}

// A long limb's far end crosses a sheet well off the path of its centre.
TEST_F(LayersTest, FastLongLimbSweepsThroughATriggerOnlyItsEndCrosses) {
    engine::Object& mover = place(engine.createObject("Mover"), {0, 5, 0});
    mover.addComponent<Recorder>();
    auto& capsule = mover.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.1f;
    capsule.height = 3.0f;
    capsule.direction = 0;  // along x, its ends at x = -1.5 and 1.5
    capsule.setTrigger(true);
    capsule.setLayer("Limbs");
    mover.addComponent<engine::RigidBody>().isKinematic = true;
    // Spans x = 1.2 to 1.6, while the capsule's centre travels down x = 0 with a radius of 0.1. A
    // sweep of the centre alone would miss it.
    auto& sheet = staticBox("Sheet", {1.4f, 2.5f, 0}, {0.4f, 0.02f, 2}, true);
    frames(1);
    mover.transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(rec(mover).heard, Heard{"trigger:Sheet"});
    EXPECT_EQ(rec(sheet).heard, Heard{"trigger:Mover"});
}

TEST_F(LayersTest, SolidsOfALayerThatSkipsItselfFallThroughEachOtherAndAChangeTakesEffect) {
    auto& floor = staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& low = ball("Low", {0, 0.3f, 0});
    auto& high = ball("High", {0, 1.5f, 0});
    for (auto* o : {&low, &high}) o->getComponent<engine::SphereCollider>()->setLayer("Limbs");
    frames(90);
    // Both rest on the floor, one inside the other.
    EXPECT_NEAR(y(low), 0.25f, 0.02f);
    EXPECT_NEAR(y(high), 0.25f, 0.02f);
    EXPECT_EQ(rec(low).heard, Heard{"collision:Floor"});
    EXPECT_EQ(rec(high).heard, Heard{"collision:Floor"});
    EXPECT_EQ(rec(floor).heard, (Heard{"collision:Low", "collision:High"}));

    // Back on the default layer, the upper one is pushed out and they touch.
    high.transform().setPosition({0, 1.0f, 0});
    // Only High changes layer. Low stays on Limbs, and that is enough for them to meet, since
    // Default and Limbs list each other.
    high.getComponent<engine::SphereCollider>()->setLayer("Default");
    frames(90);
    // Low's centre at 0.25 plus two radii of 0.25 gives 0.75. Under the old layer High would sink
    // to 0.25 again.
    EXPECT_NEAR(y(high), 0.75f, 0.03f);
    EXPECT_EQ(rec(high).heard.back(), "collision:Low");
}

TEST_F(LayersTest, UnknownLayerIsReportedAndMeetsAsTheDefault) {
    auto& rock = staticBox("Rock", {0, 0, 0}, {1, 1, 1}, true);
    auto& a = limb("A", {0, 0, 0});
    a.getComponent<engine::SphereCollider>()->setLayer("Limbz");
    // Capture starts after setLayer because the unknown name is reported while the frame runs.
    testing::internal::CaptureStderr();
    frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("A: SphereCollider: layer: unknown layer \"Limbz\"; \"Default\" is used"),
              std::string::npos)
        << err;
    EXPECT_EQ(rec(rock).heard, Heard{"trigger:A"});
}

}  // namespace
