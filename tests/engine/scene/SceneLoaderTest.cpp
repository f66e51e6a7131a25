/*
 * Loads JSON scenes and prefabs from the test data and checks both outcomes: a good scene becomes
 * live objects with overrides and references in place, a bad one becomes a list of problems. The
 * first test goes through the engine, with the loader as its scene source, then instantiates a
 * prefab directly. The second asks the loader to validate without building, and looks for
 * particular entries in the list.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestHolder.h"

using namespace engine;

namespace {
using testing_support::TestHolder;

const std::string dataDir = std::string(DIVER_TEST_DATA) + "/scene";

// True if at least one problem fits. Path and field must match exactly, while reason needs only to
// contain the given part, so the rest of the wording is free to change. The file must name a
// .json.
bool mentions(const std::vector<DataProblem>& ps, const std::string& path, const std::string& field,
              const std::string& reasonPart) {
    for (auto& p : ps)
        if (p.path == path && p.field == field && p.reason.find(reasonPart) != std::string::npos &&
            p.file.find(".json") != std::string::npos)
            return true;
    return false;
}
}  // namespace

TEST(SceneLoader, BuildsPrefabsOverridesAndReferences) {
    SceneLoader loader(dataDir);
    Engine e;
    e.setSceneSource(&loader);
    e.loadScene("Good");
    e.frame(1.0f / 60);
    ASSERT_EQ(e.activeSceneName(), "Good");
    Object* board = e.find("Board1");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform().position().y, 5.0f);
    auto* boardHolder = board->getComponent<TestHolder>();
    EXPECT_EQ(boardHolder->speed, 2.5f);
    EXPECT_EQ(boardHolder->target.get(), board->find("Tip"));  // prefab-relative
    Object* tip = board->find("Tip");
    EXPECT_TRUE(tip->activeSelf());
    auto* tipHolder = tip->getComponent<TestHolder>();
    EXPECT_EQ(tipHolder->speed, 7.0f);
    EXPECT_NE(tip->find("Added"), nullptr);
    EXPECT_EQ(tip->getComponents<TestHolder>().size(), 2u);
    EXPECT_EQ(tipHolder->label, "tip");
    Object* vm = e.find("Canvas/VictoryMenu");
    EXPECT_EQ(tipHolder->holder.get(), vm->getComponent<TestHolder>());
    auto* player = e.find("Player")->getComponent<TestHolder>();
    EXPECT_EQ(player->holder.get(), vm->getComponent<TestHolder>());
    EXPECT_EQ(player->points.at(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(player->colour, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(e.find("Canvas")->tag(), "UI");

    Object& copy = loader.instantiate("Board", e);
    // The second copy's reference leads to its own Tip, not to the one under Board1.
    EXPECT_EQ(copy.getComponent<TestHolder>()->target.get(), copy.find("Tip"));
}

TEST(SceneLoader, EveryProblemNamesFilePathFieldAndReason) {
    SceneLoader loader(dataDir);
    const auto ps = loader.validateScene("Bad");
    EXPECT_TRUE(mentions(ps, "A", "NoSuchType", "unknown component type"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.nope", "unknown field"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.speed", "expected a number"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.target", "resolves to nothing"));
    EXPECT_TRUE(mentions(ps, "Board/Ghost", "overrides", "no object"));
    const auto broken = loader.validateScene("Broken");
    // Stops the test here if the list is empty, before broken[0] is read.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].reason.find("not valid JSON"), std::string::npos);
    // The same scene that validateScene only reports on makes buildScene throw.
    EXPECT_THROW(loader.buildScene("Bad"), DataError);
    EXPECT_FALSE(loader.hasScene("../scenes/Good"));
    EXPECT_TRUE(loader.validatePrefab("Board").empty());
}
