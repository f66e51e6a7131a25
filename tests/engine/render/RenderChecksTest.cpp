#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderChecks.h"
#include "engine/ui/Image.h"

using namespace engine;

TEST(RenderChecks, TheGamesMeshesSpritesAndFiguresAreValid) {
    for (auto& p : validateRenderAssets(DIVER_DATA_DIR)) ADD_FAILURE() << p.message();
    std::set<std::string> slots;
    for (auto& p : BoneFigure::loadFigure(DIVER_DATA_DIR, "Diver").parts) slots.insert(p.slot);
    for (const char* s : {"skin", "hair", "hat", "outfit"}) EXPECT_TRUE(slots.count(s)) << s;
}

TEST(RenderChecks, NameEachUnknownAssetWithItsObjectAndField) {
    Engine e;
    Object& root = e.createObject("Level");
    root.createChild("Ok").addComponent<MeshRenderer>().mesh = "torus";
    auto& crate = root.createChild("Crate").addComponent<MeshRenderer>();
    crate.mesh = "Crate9";
    crate.material.texture = "woodgrain";
    Object& ui = root.createChild("Canvas");
    ui.createChild("Star").addComponent<Image>().sprite = "star";
    ui.createChild("Badge").addComponent<Image>().sprite = "badge";
    ui.createChild("Plain").addComponent<Image>();  // no sprite: a plain rect
    root.createChild("Splash").addComponent<ParticleRenderer>().sprite = "drop";
    Object& model = root.createChild("Model");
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
    std::set<std::pair<std::string, std::string>> found;
    for (auto& p : problems) {
        EXPECT_EQ(p.file, "levels/Test.json");
        found.insert({p.path, p.field});
    }
    const std::set<std::pair<std::string, std::string>> expected = {
        {"Level/Crate", "MeshRenderer.mesh"},
        {"Level/Crate", "MeshRenderer.material.texture"},
        {"Level/Canvas/Badge", "Image.sprite"},
        {"Level/Splash", "ParticleRenderer.sprite"},
        {"Level/Model", "BoneFigure.figure"},
        {"Level/Model", "BoneFigure.parts[1].mesh"},
        {"Level/Model", "BoneFigure.parts[1].bone"},
    };
    EXPECT_EQ(found, expected);
}
