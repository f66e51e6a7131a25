/*
 * Checks scene loading against the data files under dataDir, from finished object trees to the
 * problems reported for bad data. The first tests use SceneLoader directly or through an Engine
 * that takes it as its scene source. The DeferredBuild tests load scenes through DeferredScene,
 * which can leave hidden prefab instances unbuilt until something looks inside them. They compare
 * a late build with an immediate one through contents(), which turns a tree into JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestHolder.h"

using namespace engine;

namespace {
using test::TestHolder;

const std::string dataDir = std::string(DIVER_TEST_DATA) + "/scene";

// Path and field must match exactly, while the reason needs only to contain the given part, so a
// test need not repeat the whole message. The file name must contain ".json", so a problem that
// names no file does not count.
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
    // This reference leaves the prefab: the tip belongs to the board, yet its holder sits on an
    // object under the scene's canvas.
    EXPECT_EQ(tipHolder->holder.get(), vm->getComponent<TestHolder>());
    auto* player = e.find("Player")->getComponent<TestHolder>();
    EXPECT_EQ(player->holder.get(), vm->getComponent<TestHolder>());
    EXPECT_EQ(player->points.at(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(player->colour, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(e.find("Canvas")->tag(), "UI");

    // A second copy must point at its own Tip. Sharing the target of the first board would pass a
    // null check but fail this comparison.
    Object& copy = loader.instantiate("Board", e);
    EXPECT_EQ(copy.getComponent<TestHolder>()->target.get(), copy.find("Tip"));
}

TEST(SceneLoader, EveryProblemNamesFilePathFieldAndReason) {
    SceneLoader loader(dataDir);
    // Validation gathers the problems of the whole scene in one list, so a single call serves all
    // five checks. buildScene() throws for the same scene further down.
    const auto ps = loader.validateScene("Bad");
    EXPECT_TRUE(mentions(ps, "A", "NoSuchType", "unknown component type"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.nope", "unknown field"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.speed", "expected a number"));
    EXPECT_TRUE(mentions(ps, "B", "TestHolder.target", "resolves to nothing"));
    EXPECT_TRUE(mentions(ps, "Board/Ghost", "overrides", "no object"));
    const auto broken = loader.validateScene("Broken");
    // Text that does not parse gives one problem and no follow-up ones, as there are no objects to
    // check.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].reason.find("not valid JSON"), std::string::npos);
    EXPECT_THROW(loader.buildScene("Bad"), DataError);
    EXPECT_FALSE(loader.hasScene("../scenes/Good"));
    EXPECT_TRUE(loader.validatePrefab("Board").empty());
}

namespace {
// What a tree holds, references as paths: the same for a tree built at once and one built late.
nlohmann::ordered_json contents(const Object& o) {
    // Components and children go into arrays, so their order counts when two trees are compared. A
    // node that has none gets no such key, because the array only comes into being at the first
    // push_back.
    nlohmann::ordered_json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["tag"] = o.tag();
    const glm::vec3 p = o.transform().localPosition();
    j["position"] = {p.x, p.y, p.z};
    for (auto& c : o.components()) {
        const TypeInfo* info = TypeRegistry::instance().infoOf(*c);
        nlohmann::ordered_json cj;
        for (auto& f : info->fields) cj[f.name] = f.write(c.get());
        j["components"].push_back(cj);
    }
    for (auto& ch : o.children()) j["children"].push_back(contents(*ch));
    return j;
}

struct DeferredScene {
    // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
    // order, so the loader outlives the engine.
    SceneLoader loader{dataDir};
    Engine e;
    explicit DeferredScene(bool defer, const std::string& name = "Deferred") {
        // Has to be set before loadScene(), as it decides how the hidden instances of that scene
        // are treated.
        loader.setDeferHidden(defer);
        e.setSceneSource(&loader);
        e.loadScene(name);
        e.frame(1.0f / 60);
    }
    Object& panel() { return *e.find("Canvas/Panel"); }
    TestHolder& player() { return *e.find("Player")->getComponent<TestHolder>(); }
    nlohmann::ordered_json all() {
        nlohmann::ordered_json j;
        for (auto& r : e.activeScene().roots()) j.push_back(contents(*r));
        return j;
    }
};
}  // namespace

TEST(DeferredBuild, AHiddenNamedInstanceIsBuiltOnFirstLookAsItWouldHaveBeenAtOnce) {
    DeferredScene late(true);
    ASSERT_EQ(late.e.activeSceneName(), "Deferred");
    // Finding the panel itself leaves it unbuilt. The checks up to the lookup of "Tip" rely on
    // that and ask only for things that do not need its contents.
    Object& panel = late.panel();
    EXPECT_NE(panel.deferredBuild(), nullptr) << "a reference into it must not build it";
    EXPECT_EQ(late.e.find("Canvas/Shown")->deferredBuild(), nullptr) << "shown: built at once";
    EXPECT_EQ(late.player().target.get(), nullptr) << "the reference waits";
    EXPECT_FALSE(panel.activeSelf());

    // Looking for a child sets off the build. Afterwards deferredBuild() is null and the player's
    // waiting reference is filled in.
    Object* tip = panel.find("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(panel.deferredBuild(), nullptr);
    EXPECT_EQ(late.player().target.get(), tip);
    EXPECT_EQ(tip->getComponent<TestHolder>()->holder.get(), &late.player());
    EXPECT_EQ(panel.getComponent<TestHolder>()->target.get(), tip);
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(1, 0, 0)) << "the instance's own";

    // The same objects and fields as a build of everything at once.
    EXPECT_EQ(DeferredScene(true).all(), DeferredScene(false).all());
}

TEST(DeferredBuild, ActivatingBuildsFirstAndErrorsComeWhenItIsUsed) {
    DeferredScene late(true);
    late.panel().setActive(true);
    EXPECT_EQ(late.panel().deferredBuild(), nullptr);
    ASSERT_EQ(late.panel().components().size(), 1u);
    EXPECT_TRUE(late.panel().components()[0]->isActiveAndEnabled());

    // Eagerly the broken instance fails the whole scene; deferred it waits until it is used.
    SceneLoader eager(dataDir);
    // This loader never calls setDeferHidden(), so it also shows that deferring is off by default.
    EXPECT_THROW(eager.buildScene("DeferredBroken"), DataError);
    DeferredScene broken(true, "DeferredBroken");
    ASSERT_EQ(broken.e.activeSceneName(), "DeferredBroken");
    try {
        // The path goes one step below the broken instance, which forces its build. A lookup that
        // stopped at "Canvas/Broken" would not.
        broken.e.find("Canvas/Broken/Anything");
        ADD_FAILURE() << "a broken deferred instance must throw when used";
    } catch (const DataError& e) {
        ASSERT_FALSE(e.problems().empty());
        EXPECT_NE(e.problems()[0].reason.find("unknown prefab \"NoSuchPrefab\""),
                  std::string::npos);
        // The problem names the instance that could not be built, not the child that was asked
        // for.
        EXPECT_EQ(e.problems()[0].path, "Canvas/Broken");
    }
    // Leaving the scene neither builds nor reports what was never used.
    DeferredScene unused(true, "DeferredBroken");
    EXPECT_NO_THROW(unused.e.loadScene("Good"));
    EXPECT_NO_THROW(unused.e.frame(1.0f / 60));
    EXPECT_EQ(unused.e.activeSceneName(), "Good");
}

TEST(DeferredBuild, ValidationReadsEveryInstance) {
    SceneLoader loader(dataDir);
    // Deferring is on here to show that it only affects building: validation still reports the
    // unknown prefab.
    loader.setDeferHidden(true);
    EXPECT_TRUE(mentions(loader.validateScene("DeferredBroken"), "Canvas/Broken", "prefab",
                         "unknown prefab"));
}
