/*
 * Tests the checks that find wrong asset names in game data. The first test runs them over the
 * game's own data and expects silence; the others build data with known mistakes, in memory or in
 * a temporary directory, and compare the problems found with the full expected list. Valid
 * neighbours stand among the mistakes, so a false alarm fails a test just as a missed mistake
 * does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderChecks.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "tests/support/TempDir.h"

using namespace engine;

TEST(RenderChecks, TheGamesMeshesSpritesAndFiguresAreValid) {
    // Each problem becomes a failure of its own and the loop goes on, so one run lists them all.
    for (auto& p : validateRenderAssets(DIVER_DATA_DIR)) ADD_FAILURE() << p.message();
    for (auto& p : SpriteLibrary::validate(DIVER_DATA_DIR)) ADD_FAILURE() << p.message();
    std::set<std::string> slots;
    for (auto& p : BoneFigure::loadFigure(DIVER_DATA_DIR, "Diver").parts) slots.insert(p.slot);
    for (const char* s : {"skin", "hair", "hat", "outfit"}) EXPECT_TRUE(slots.count(s)) << s;
}

TEST(RenderChecks, NameEachUnknownAssetWithItsObjectAndField) {
    Engine e;
    Object& root = e.createObject("Level");
    root.createChild("Ok").addComponent<MeshRenderer>().mesh = "torus";
    auto& crate = root.createChild("Crate").addComponent<MeshRenderer>();
    // Two bad names in one component: the check has to go on after the first and report both.
    crate.mesh = "Crate9";
    crate.material.texture = "woodgrain";
    Object& ui = root.createChild("Canvas");
    ui.createChild("Star").addComponent<Image>().sprite = "star";
    ui.createChild("Badge").addComponent<Image>().sprite = "badge";
    ui.createChild("Plain").addComponent<Image>().plain = true;
    // An Image without a sprite counts as a mistake unless it is marked plain, like the one above,
    // or is fully transparent, like the one below.
    ui.createChild("Square").addComponent<Image>();  // no sprite, and not meant plain
    ui.createChild("HitArea").addComponent<Image>().color = {0, 0, 0, 0};  // draws nothing
    root.createChild("Splash").addComponent<ParticleRenderer>().sprite = "drop";
    Object& model = root.createChild("Model");
    // Bone paths start at the object that carries the figure. \"Hips\" is found there, but
    // \"Hips/Tail\" isn't, as Hips has no children.
    model.createChild("Hips");
    auto& figure = model.addComponent<BoneFigure>();
    figure.figure = "Nobody";
    FigurePart onHips, onTail;
    onHips.bone = "Hips";
    onTail.bone = "Hips/Tail";
    onTail.mesh = "blob";
    figure.parts = {onHips, onTail};

    std::vector<DataProblem> problems;
    checkRenderNames(root, DIVER_DATA_DIR, "levels/Test.json", problems);
    // A set, so the order of the reports doesn't matter; repeats are left to the next test.
    std::set<std::pair<std::string, std::string>> found;
    for (auto& p : problems) {
        EXPECT_EQ(p.file, "levels/Test.json");
        found.insert({p.path, p.field});
    }
    const std::set<std::pair<std::string, std::string>> expected = {
        {"Level/Crate", "MeshRenderer.mesh"},
        {"Level/Crate", "MeshRenderer.material.texture"},
        {"Level/Canvas/Badge", "Image.sprite"},
        {"Level/Canvas/Square", "Image.sprite"},
        {"Level/Splash", "ParticleRenderer.sprite"},
        {"Level/Model", "BoneFigure.figure"},
        {"Level/Model", "BoneFigure.parts[1].mesh"},
        {"Level/Model", "BoneFigure.parts[1].bone"},
    };
    EXPECT_EQ(found, expected);
}

TEST(RenderChecks, ValidateReportsAPrefabsBadNameOnceAndEachScenesOwn) {
    namespace fs = std::filesystem;
    const test::TempDir tmp;
    const fs::path& dir = tmp.path();
    // The meshes directory stays empty, so \"boulder\" can't be found as a mesh file.
    for (const char* sub : {"scenes", "prefabs", "sprites", "meshes"})
        fs::create_directories(dir / sub);
    std::ofstream(dir / "prefabs" / "Badge.json")
        << R"({"root": {"name": "Badge", "components": [{"type": "Image", "sprite": "shiny"}]}})";
    // The prefab's bad sprite is used three times, twice here and once in B.json, yet the expected
    // list names it once, under the prefab's file. Rock belongs to the scene itself and is
    // reported under A.json.
    std::ofstream(dir / "scenes" / "A.json")
        << R"({"objects": [{"prefab": "Badge"}, {"prefab": "Badge", "name": "Second"},
                           {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "boulder"}]}]})";
    std::ofstream(dir / "scenes" / "B.json") << R"({"objects": [{"prefab": "Badge"}]})";
    std::ofstream(dir / "sprites" / "broken.json")
        << R"({"size": [8, 8], "shapes": [{"type": "oval"}]})";
    SceneLoader loader(dir.string());
    std::vector<DataProblem> problems;
    DataChecks::runAll(loader, problems);
    std::vector<std::string> messages;
    for (auto& p : problems) messages.push_back(p.message());
    // Sorting frees the test from the order of the checks; the expected list is already sorted, as
    // prefabs, scenes and sprites follow each other alphabetically. Comparing vectors also catches
    // a problem reported twice.
    std::sort(messages.begin(), messages.end());
    const std::vector<std::string> expected = {
        (dir / "prefabs" / "Badge.json").string() +
            ": Badge: Image.sprite: no sprite named \"shiny\"",
        (dir / "scenes" / "A.json").string() +
            ": Rock: MeshRenderer.mesh: no shape or mesh file named \"boulder\"",
        (dir / "sprites" / "broken.json").string() +
            ": shapes[0].type: unknown shape type \"oval\"",
    };
    EXPECT_EQ(messages, expected);
}
