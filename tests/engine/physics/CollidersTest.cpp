/*
 * Checks the collider components by dropping balls on them and looking at where the balls end up
 * and which contacts they heard. The fixture builds the scene and steps it with frames, so a shape
 * has to be set up before the frames that should feel it. A ball at its expected rest height shows
 * that the shape is there, and a ball far below shows that it was left out. Tests with bad data
 * also capture stderr around the stepping, as the problems are reported there. The last test needs
 * no scene and compares the registered field names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/scene/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;
using Heard = std::vector<std::string>;

TEST_F(PhysicsTest, DisabledOrInactiveColliderTakesNoPartUntilSwitchedBack) {
    auto& floorA = staticBox("FloorA", {0, 0, 0}, {2, 0.5f, 2});
    auto& floorB = staticBox("FloorB", {5, 0, 0}, {2, 0.5f, 2});
    auto& a = ball("A", {0, 1, 0});
    auto& b = ball("B", {5, 1, 0});
    frames(30);  // both resting
    // The two floors go away by different routes, one by its component and the other by its whole
    // object, and both must let the ball fall.
    floorA.getComponent<engine::BoxCollider>()->setEnabled(false);
    floorB.setActive(false);
    frames(30);
    EXPECT_LT(y(a), -0.5f);
    EXPECT_LT(y(b), -0.5f);

    floorA.getComponent<engine::BoxCollider>()->setEnabled(true);
    floorB.setActive(true);
    for (auto* o : {&a, &b}) {
        // Keeps x and z and sets the height back to 1, above the floor again.
        o->transform().setPosition(o->transform().position() * glm::vec3(1, 0, 1) +
                                   glm::vec3(0, 1, 0));
        // Without this the ball would keep the speed it gained while falling.
        body(*o).setVelocity({0, 0, 0});
    }
    frames(60);
    // The floor is 0.5 thick around y = 0, so its top is at 0.25, and the ball's radius of 0.25
    // puts its centre at 0.5.
    EXPECT_NEAR(y(a), 0.5f, 0.02f);
    EXPECT_NEAR(y(b), 0.5f, 0.02f);
    // Each time a collider comes back, touching it is a new contact.
    EXPECT_EQ(rec(a).heard, (Heard{"collision:FloorA", "collision:FloorA"}));
    EXPECT_EQ(rec(b).heard, (Heard{"collision:FloorB", "collision:FloorB"}));
}

struct CapsuleCase {
    const char* name;
    int direction;
    glm::vec3 scale;
    float restY;  // where a 0.25 m ball comes to rest on top of it
    // GoogleTest finds this by its name and prints the case's name when a test fails, in place of
    // raw bytes.
    friend void PrintTo(const CapsuleCase& c, std::ostream* os) { *os << c.name; }
};

class CapsuleShape : public PhysicsTest, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleShape, LiesAlongItsAxisWithItsWholeHeight) {
    const CapsuleCase& c = GetParam();
    auto& post = place(engine.createObject("Post"), {0, 0, 0});
    post.transform().setLocalScale(c.scale);
    auto& capsule = post.addComponent<engine::CapsuleCollider>();
    // The height includes the round ends, so an upright capsule of height 2 reaches 1 above its
    // centre.
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    capsule.direction = c.direction;
    auto& b = ball("Ball", {0, 3, 0});
    frames(90);
    EXPECT_NEAR(y(b), c.restY, 0.02f);
}

// Rest height is the capsule's extent upwards plus the ball's radius of 0.25. Upright gives 2 / 2
// + 0.25 = 1.25, and lying down gives 0.25 + 0.25 = 0.5. Scale along the axis stretches the
// height, so StretchedUp gives 1.5 + 0.25 = 1.75. Scale across it widens the radius, so
// WidenedAcross gives 0.25 * 2 + 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(Physics, CapsuleShape,
                         ::testing::Values(CapsuleCase{"Upright", 1, glm::vec3(1), 1.25f},
                                           CapsuleCase{"AlongX", 0, glm::vec3(1), 0.5f},
                                           CapsuleCase{"AlongZ", 2, glm::vec3(1), 0.5f},
                                           CapsuleCase{"StretchedUp", 1, {1, 1.5f, 1}, 1.75f},
                                           CapsuleCase{"WidenedAcross", 0, {1, 2, 1}, 0.75f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A flat 4 by 4 square at the object's own height, cut into two triangles along the diagonal from
// corner 0 to corner 2. The returned reference lets a test change the data before the first frame.
engine::MeshCollider& quad(engine::Object& o) {
    auto& mesh = o.addComponent<engine::MeshCollider>();
    mesh.vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST_F(PhysicsTest, MeshColliderHoldsABody) {
    auto& ground = place(engine.createObject("Ground"), {0, 0, 0});
    quad(ground);
    // Off the diagonal where x equals z, so the ball lands on the inside of one triangle and not
    // on the shared edge.
    auto& b = ball("Ball", {0.3f, 1, 0.7f});
    frames(60);
    EXPECT_NEAR(y(b), 0.25f, 0.02f);
}

// The ring rim of data/meshes: a triangle mesh keeps the hole open, where a convex hull would not.
TEST_F(PhysicsTest, MeshColliderFromAMeshFileKeepsTheRingOpen) {
    auto& rim = place(engine.createObject("Rim"), {0, 0, 0});
    rim.addComponent<physics_test::Recorder>();
    auto& mesh = rim.addComponent<engine::MeshCollider>();
    mesh.mesh = "RingRim";
    // A trigger lets the balls pass, so each contact is heard as "trigger:" and neither ball is
    // stopped by the rim.
    mesh.setTrigger(true);
    auto& throughHole = ball("Hole", {0, 2, 0}, 0.2f);
    auto& onRim = ball("OnRim", {1, 2, 0}, 0.2f);
    frames(60);
    // A hull closed over the hole would have been heard here as well.
    EXPECT_EQ(rec(throughHole).heard, Heard{});
    EXPECT_EQ(rec(onRim).heard, Heard{"trigger:Rim"});

    auto& missing = place(engine.createObject("Missing"), {5, 0, 0});
    missing.addComponent<engine::MeshCollider>().mesh = "NoSuchMesh";
    ::testing::internal::CaptureStderr();
    // One step is enough for the missing mesh to be reported, and it must run while stderr is
    // captured.
    frames(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Missing: MeshCollider: mesh: "), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchMesh.glb: cannot open the file"), std::string::npos) << err;
}

TEST_F(PhysicsTest, BadShapeDataIsReportedWithPathAndFieldAndLeftOut) {
    auto& ground = place(engine.createObject("Ground"), {0, 0, 0});
    // Position 5 holds 7, but four vertices allow only 0 to 3.
    quad(ground).indices = {0, 1, 2, 0, 2, 7};
    auto& post = place(engine.createObject("Post"), {4, 0, 0});
    // The axes are 0, 1 and 2 for x, y and z, so 3 is the first value out of range.
    post.addComponent<engine::CapsuleCollider>().direction = 3;
    auto& b = ball("Ball", {0, 1, 0});
    ::testing::internal::CaptureStderr();
    frames(30);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Ground: MeshCollider: indices: [5] is 7, not one of the 4 vertices"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Post: CapsuleCollider: direction: 3 is not an axis"), std::string::npos)
        << err;
    // On a working ground the ball would rest at 0.25, so a height below 0 means it fell through.
    EXPECT_LT(y(b), 0.0f);
}

TEST_F(PhysicsTest, SolidMeshUnderARigidBodyIsReportedAndLeftOut) {
    auto& raft = place(engine.createObject("Raft"), {0, 0, 0});
    // A kinematic body does not fall, so the ball cannot get below 0 just because the raft dropped
    // away under it.
    raft.addComponent<engine::RigidBody>().isKinematic = true;
    // The mesh sits on a child, so the rigid body has to be found on the parent.
    quad(raft.createChild("Deck"));
    auto& b = ball("Ball", {0, 1, 0});
    ::testing::internal::CaptureStderr();
    frames(30);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Raft/Deck: MeshCollider: a solid mesh cannot move with the rigid body"),
              std::string::npos)
        << err;
    EXPECT_LT(y(b), 0.0f);
}

TEST(PhysicsTypes, EveryComponentIsRegisteredWithItsDataFields) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"RigidBody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "startAsleep"}},
        {"BoxCollider", {"isTrigger", "layer", "center", "size"}},
        {"SphereCollider", {"isTrigger", "layer", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "layer", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "layer", "mesh", "vertices", "indices"}},
        {"CharacterJoint",
         {"connectedBody", "anchor", "axis", "swingAxis", "twistLimit", "swing1Limit",
          "swing2Limit"}},
    };
    for (const auto& [type, fields] : expected) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(type);
        // Stops the whole test at an unknown type, as info is dereferenced below.
        ASSERT_NE(info, nullptr) << type;
        std::vector<std::string> names;
        for (const auto& f : info->fields) names.push_back(f.name);
        // Compares whole lists, so a field that is added, renamed or moved needs the same change
        // in the table above.
        EXPECT_EQ(names, fields) << type;
    }
}

}  // namespace
