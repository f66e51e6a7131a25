/*
 * Tests how a figure built from parts hangs on a skeleton, how it is read from a glTF file, and
 * how its mesh is shared. The fixture tests fill figure->parts, run one frame, then look at
 * built() and at the transforms of the bones. The file tests write small glTF files under
 * meshes/figures in a temporary folder, because the loaders take the data folder and a bare figure
 * name. For the reader's error cases an edit spoils one thing in a good model, and the DataError
 * has to name the node and the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <tiny_gltf.h>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/GltfFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A little skeleton: Model/Hips/Chest/Head and Model/Hips/ThighL.
class BoneFigureTest : public ::testing::Test {
  protected:
    // Heights add up down the chain: Hips at 1, Chest at 1.3, Head at 1.6. The position checks
    // below are worked out from these numbers.
    void SetUp() override {
        model = &e.createObject("Model");
        Object& hips = model->createChild("Hips");
        hips.transform().setLocalPosition({0, 1, 0});
        Object& chest = hips.createChild("Chest");
        chest.transform().setLocalPosition({0, 0.3f, 0});
        chest.createChild("Head").transform().setLocalPosition({0, 0.3f, 0});
        hips.createChild("ThighL");
        figure = &model->addComponent<BoneFigure>();
    }
    // An empty variant makes a plain part, which shows without any choice for its slot. Mesh, size
    // and offset keep FigurePart's defaults until a test sets them on the returned part.
    static FigurePart part(std::string bone, std::string slot, std::string variant = "",
                           Color32 color = {}) {
        FigurePart p;
        p.bone = std::move(bone);
        p.slot = std::move(slot);
        p.variant = std::move(variant);
        p.color = color;
        return p;
    }
    const BoneFigure::Built& built(size_t i) { return figure->built().at(i); }

    Engine e;
    // Both pointers are filled in SetUp and refer to things made through e, so they must not be
    // used once e is gone.
    Object* model = nullptr;
    BoneFigure* figure = nullptr;
};

}  // namespace

TEST_F(BoneFigureTest, PutsEachPartOnItsBoneAndFollowsIt) {
    FigurePart head = part("Hips/Chest/Head", "skin", "", Color32{230, 180, 140, 255});
    head.mesh = "sphere";
    head.size = {0.2f, 0.25f, 0.2f};
    head.offset = {0, 0.1f, 0};
    figure->parts = {head, part("", "outfit")};
    // The parts are in place before this frame, and built() is read only after it.
    e.frame(1.0f / 60.0f);
    ASSERT_EQ(figure->built().size(), 2u);
    Object* o = built(0).object.get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent(), model->find("Hips/Chest/Head"));
    EXPECT_EQ(built(0).renderer->mesh, "sphere");
    EXPECT_EQ(built(0).renderer->material.color, (Color32{230, 180, 140, 255}));
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.2f, 0.25f, 0.2f));
    // Hips 1 + Chest 0.3 + Head 0.3 + the part's own offset 0.1 = 1.7.
    EXPECT_NEAR(o->transform().position().y, 1.7f, 1e-5f);
    EXPECT_EQ(built(1).object->parent(), model);  // an empty bone is the figure's own object
    // The pose moves the bone; the part goes with it.
    model->find("Hips")->transform().setLocalEulerAngles({0, 0, 90});
    // The part sits 0.7 above Hips. A quarter turn about z swings (0, 0.7) to (-0.7, 0), so only
    // the height of Hips itself, 1, is left. No frame runs in between: the parenting alone has to
    // carry the part along.
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(BoneFigureTest, AMissingBoneLeavesOnlyItsPartOut) {
    figure->parts = {part("Hips/Tail", "skin"), part("Hips/ThighL", "outfit")};
    // The capture has to start before the frame that reports the bone, and it is ended before the
    // checks so that their own output is not swallowed.
    testing::internal::CaptureStderr();
    e.frame(1.0f / 60.0f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Model"), std::string::npos);
    EXPECT_NE(err.find("\"Hips/Tail\""), std::string::npos);
    // built() has no gap for the part left out: the second entry of parts is now index 0, so
    // indices into the two lists differ once a bone is missing.
    ASSERT_EQ(figure->built().size(), 1u);
    EXPECT_EQ(built(0).part.bone, "Hips/ThighL");
}

TEST_F(BoneFigureTest, SlotsTakeColourVariantAndVisibilityBeforeOrAfterTheStart) {
    // The indices used below follow this order: 0 is Hair52, 1 is Hair53, 2 the plain skin part, 3
    // the hat. Only the skin part has no variant.
    figure->parts = {part("Hips/Chest/Head", "hair", "Hair52", {10, 10, 10, 255}),
                     part("Hips/Chest/Head", "hair", "Hair53", {20, 20, 20, 255}),
                     part("Hips/Chest/Head", "skin"), part("Hips", "hat", "Hat1")};
    figure->setSlotColor("skin", Color32{90, 60, 40, 255});  // before the start
    e.frame(1.0f / 60.0f);
    // Reads the object's own active flag, so the check is about what the slot choice did to this
    // part and not about its parents.
    auto shown = [&](size_t i) { return built(i).object->activeSelf(); };
    // Without a choice (and no figure file) only a slot's plain parts show.
    EXPECT_EQ(figure->slotVariant("hair"), "");
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(built(2).renderer->material.color, (Color32{90, 60, 40, 255}));
    figure->setSlotVariant("hair", "Hair53");
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    figure->setSlotColor("hair", Color32{200, 150, 0, 255});
    // Hair52 is hidden at this point and still takes the colour, so a later switch of variant
    // would show it in the right one.
    EXPECT_EQ(built(0).renderer->material.color, (Color32{200, 150, 0, 255}));
    EXPECT_EQ(built(1).renderer->material.color, (Color32{200, 150, 0, 255}));
    figure->setSlotVariant("hat", "Hat1");
    EXPECT_TRUE(shown(3));
    // Hiding a slot must not forget its variant: making it visible again brings Hat1 back without
    // another setSlotVariant.
    figure->setSlotVisible("hat", false);
    EXPECT_FALSE(shown(3));
    figure->setSlotVisible("hat", true);
    EXPECT_TRUE(shown(3));
    // An unknown variant shows none of the slot's variant parts.
    figure->setSlotVariant("hair", "Hair99");
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
}

TEST(FigureFile, ReadsPartsAndWhatEachSlotWears) {
    namespace fs = std::filesystem;
    const test::TempDir tmp;
    const fs::path figures = tmp.path() / "meshes" / "figures";
    fs::create_directories(figures);
    using test::FigurePiece;
    // The values are bone, slot, variant, mesh, size and offset, in that order; the colour is set
    // separately on the next line.
    FigurePiece suit{"Hips/Chest", "outfit", "Suit", "box", {0.3f, 0.4f, 0.2f}, {0, 0.1f, 0}};
    suit.color = {10, 20, 30, 128};
    FigurePiece head{"", "skin", "", "sphere"};
    test::writeFigureGltf((figures / "Kid.glb").string(), {suit, head}, {{"outfit", "Suit"}});
    const FigureData kid = BoneFigure::loadFigure(tmp.path().string(), "Kid");
    ASSERT_EQ(kid.parts.size(), 2u);
    EXPECT_EQ(kid.parts[0].bone, "Hips/Chest");
    EXPECT_EQ(kid.parts[0].slot, "outfit");
    EXPECT_EQ(kid.parts[0].variant, "Suit");
    EXPECT_EQ(kid.parts[0].mesh, "box");
    // The floats are compared exactly, so writing them out as doubles and reading them back may
    // not change them.
    EXPECT_EQ(kid.parts[0].size, glm::vec3(0.3f, 0.4f, 0.2f));
    EXPECT_EQ(kid.parts[0].offset, glm::vec3(0, 0.1f, 0));
    // The file holds fractions, such as 10 / 255, and the reader has to come back to the whole
    // number 10.
    EXPECT_EQ(kid.parts[0].color, (Color32{10, 20, 30, 128}));
    EXPECT_EQ(kid.parts[1].bone, "");
    EXPECT_EQ(kid.parts[1].mesh, "sphere");
    EXPECT_EQ(kid.wearing.at("outfit"), "Suit");

    // The path and field must match exactly, while reason only has to occur somewhere in the
    // message. The text in what is just for the failure output.
    struct Case {
        std::string what, path, field, reason;
        test::GltfEdit edit;
    };
    // Node 0 is the bone, node 1 the piece.
    const Case cases[] = {
        {"no slot", "nodes[1] (skin)", "extras.slot", "missing",
         [](tinygltf::Model& m) { m.nodes[1].extras = tinygltf::Value(); }},
        {"a flat scale", "nodes[1] (skin)", "scale", "above 0",
         [](tinygltf::Model& m) {
             // One zero among the three is enough for a refusal, although x and z are fine.
             m.nodes[1].scale = {1, 0, 1};
         }},
        {"a colour past 1", "nodes[1] (skin)", "material.baseColorFactor", "0 to 1",
         [](tinygltf::Model& m) { m.materials[0].pbrMetallicRoughness.baseColorFactor[0] = 2; }},
        {"a piece without a colour", "nodes[1] (skin)", "material", "colour",
         [](tinygltf::Model& m) { m.meshes[0].primitives[0].material = -1; }},
        {"a mesh without a name", "nodes[1] (skin)", "mesh", "name of the shape",
         [](tinygltf::Model& m) { m.meshes[0].name.clear(); }},
        {"a piece below a piece", "nodes[1] (skin)", "children", "no nodes below",
         [](tinygltf::Model& m) {
             // Turns the tree round: the piece becomes the scene's root and the bone its child.
             // Node 0 must lose its children first, or the two nodes would hold each other in a
             // loop.
             m.nodes[0].children.clear();
             m.nodes[1].children = {0};
             m.scenes[0].nodes = {1};
         }},
        {"a matrix", "nodes[1] (skin)", "matrix", "translation, rotation and scale",
         [](tinygltf::Model& m) {
             // Scale and translation are emptied so that the matrix is the only transform on the
             // node. It is the identity, which shows that a matrix is refused for being there and
             // not for its values.
             m.nodes[1].scale.clear();
             m.nodes[1].translation.clear();
             m.nodes[1].matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         }},
        {"wearing a number", "scenes[0]", "extras.wearing.skin", "a variant name",
         [](tinygltf::Model& m) {
             // The number replaces the whole extras of the scene, which is where the writer puts
             // the slot choices.
             m.scenes[0].extras = tinygltf::Value(tinygltf::Value::Object{
                 {"wearing",
                  tinygltf::Value(tinygltf::Value::Object{{"skin", tinygltf::Value(3)}})}});
         }},
    };
    const std::string bad = (figures / "Bad.glb").string();
    for (const Case& c : cases) {
        // The same file is overwritten for each case. The bone is written before its piece, which
        // makes Hips node 0 and the piece node 1, the node most cases spoil.
        test::writeFigureGltf(bad, {FigurePiece{"Hips"}}, {}, c.edit);
        try {
            BoneFigure::loadFigure(tmp.path().string(), "Bad");
            // Reached only if no exception came, so a case that loads is a failure and not a
            // silent pass.
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const DataError& ex) {
            // Exactly one problem is wanted: a single fault may not set off follow-up reports. A
            // failure here ends the whole test, leaving the later cases unrun.
            ASSERT_EQ(ex.problems().size(), 1u);
            const DataProblem& p = ex.problems()[0];
            EXPECT_EQ(p.file, bad);
            EXPECT_EQ(p.path, c.path) << c.what;
            EXPECT_EQ(p.field, c.field) << c.what;
            EXPECT_NE(p.reason.find(c.reason), std::string::npos) << c.what << ": " << p.reason;
        }
    }
    EXPECT_THROW(BoneFigure::loadFigure(tmp.path().string(), "Missing"), DataError);
}

// A look's mesh is read when its pieces are first asked for, once, and shared from then on.
TEST(SkinnedMeshLibrary, ReadsAVariantWhenFirstShown) {
    namespace fs = std::filesystem;
    const test::TempDir tmp;
    const fs::path& dir = tmp.path();
    const fs::path figures = dir / "meshes" / "figures";
    fs::create_directories(figures);
    test::writeFigureGltf((figures / "Cap.glb").string(), {{"", "hat"}});
    // Just the four letters a binary glTF starts with, and nothing after them: the file exists but
    // cannot be read. The stream is a temporary, so the file is closed before the library looks
    // for it.
    std::ofstream(figures / "Bad.glb") << "glTF";

    // The count is static and may include meshes loaded by other tests in this process, so the
    // checks compare with this value and not with zero.
    const size_t before = SkinnedMeshLibrary::loadedCount();
    const SkinnedMesh cap = SkinnedMeshLibrary::get(dir.string(), "Cap");
    const SkinnedMesh bad = SkinnedMeshLibrary::get(dir.string(), "Bad");
    EXPECT_FALSE(cap.isRead());
    EXPECT_EQ(SkinnedMeshLibrary::loadedCount(), before);
    // Comparing handles must not need the mesh: this runs before anything has been read.
    EXPECT_EQ(SkinnedMeshLibrary::get(dir.string(), "Cap"), cap);
    EXPECT_FALSE(cap == bad);
    // A file that is not there fails at once; one that does not read, when it is shown.
    EXPECT_THROW(SkinnedMeshLibrary::get(dir.string(), "Missing"), DataError);

    // The first use of -> is what reads the file; the count goes up by one from here.
    ASSERT_EQ(cap->parts.size(), 1u);
    EXPECT_EQ(cap->parts[0].slot, "hat");
    EXPECT_TRUE(cap.isRead());
    EXPECT_EQ(SkinnedMeshLibrary::loadedCount(), before + 1);
    // Equal addresses prove that a second request shares the loaded mesh and does not read another
    // copy.
    EXPECT_EQ(cap.get(), SkinnedMeshLibrary::get(dir.string(), "Cap").get());

    EXPECT_TRUE(bad->parts.empty());  // reported, drawn as nothing
    // The arrow gives an empty mesh for a broken file, while require() throws, for callers that
    // cannot go on without it.
    EXPECT_THROW(bad.require(), DataError);
    EXPECT_EQ(SkinnedMesh().get(), nullptr);
    EXPECT_FALSE(SkinnedMesh());
}
