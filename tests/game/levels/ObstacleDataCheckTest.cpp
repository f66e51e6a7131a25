/*
 * Writes small level scenes with one mistake each into a copy of the game data and checks that the
 * validator reports them. The helpers build the JSON of an obstacle, optionally place it under a
 * named parent, and wrap it in a level with its goal. All scenes go into one copy that is
 * validated once, and each case then searches the shared list of problems for its own file, object
 * path and message.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

using Json = nlohmann::json;

namespace {

// A small level scene in it: the level prefab with the level's goal, plus the given objects.
void writeLevel(test::DataCopy& data, const std::string& scene, const Json& objects) {
    // The arrays are spelled out with Json::array because the JSON library would otherwise turn
    // some brace lists, such as pairs that start with a string, into objects.
    Json doc = {
        {"objects",
         Json::array(
             {{{"prefab", "Level"},
               {"overrides",
                Json::array({{{"path", "Canvas/VictoryMenu"},
                              {"components", Json::array({{{"type", scene + "Vic"}}})}}})}}})}};
    for (const Json& o : objects) doc["objects"].push_back(o);
    data.write("levels/" + scene + ".json", doc.dump(2));
}

// Builds a trigger box with the obstacle's component on it. The default place and link raise no
// complaint of their own, so a case overrides only what it wants to break.
Json obstacle(const std::string& name, const std::string& type, const glm::vec3& at = {0, 2, 9},
              const std::string& link = "Level/Canvas/VictoryMenu") {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                        {{"type", type}, {"victoryMenu", link}}})}};
}

// Wraps the child in a parent, whose name is what the ring and pipe rules look at.
Json under(const std::string& parent, Json child) {
    return {{"name", parent}, {"children", Json::array({std::move(child)})}};
}

// One faulty level and the problem it has to raise.
struct BrokenScene {
    const char* what;
    const char* scene;
    Json objects;
    const char* path;    // the object the problem names
    const char* reason;  // part of its message
};

TEST(ObstacleDataCheck, EachRuleFailsOnASmallBrokenScene) {
    // Each case needs a scene name of its own, as a second one would overwrite the first one's
    // level file. The last case keeps a valid crate and link and only moves it to z = 0.6, close
    // to where the diver stands.
    const BrokenScene cases[] = {
        {"two-ring rim under another name",
         "Garden30",
         {under("Ring (2)", obstacle("Rim", "Garden10Ring"))},
         "Ring (2)/Rim",
         "a rim sits under \"Ring\" or \"Ring (1)\", not \"Ring (2)\""},
        {"two-ring rim without a Collider",
         "Garden18",
         {under("Ring", obstacle("Rim", "Garden10Ring"))},
         "Ring/Rim",
         "neither the rim nor its parent has a \"Collider\" child"},
        {"a Harbour28 pipe under another name",
         "Harbour28",
         {under("Pipe (1)", obstacle("Inside", "PipeTrigger")),
          under("Pipe", obstacle("Inside", "PipeTrigger"))},
         "Pipe/Inside",
         "sits under \"Pipe (1)\" or \"Pipe (2)\", not \"Pipe\""},
        {"a barrel outside Western17",
         "Western16",
         {obstacle("Barrel", "BarellTrigger")},
         "Barrel",
         "a barrel belongs only in \"Western17\""},
        {"a crate in a level without a crate star",
         "Garden05",
         {obstacle("Crate", "CrateCollider")},
         "Crate",
         "writes to no goal of \"Garden05\""},
        {"a donut in a pipe level",
         "Harbour06",
         {obstacle("Donut", "DonutTrigger")},
         "Donut",
         "writes to no goal of \"Harbour06\""},
        {"a link to another object",
         "Harbour02",
         {obstacle("Crate", "CrateCollider", {0, 2, 9}, "Level/Audio")},
         "Crate",
         "CrateCollider.victoryMenu: does not lead to the goal Harbour02Vic"},
        {"a trigger within reach of the diver",
         "Harbour11",
         {obstacle("Crate", "CrateCollider", {0, 4, 0.6f})},
         "Crate",
         "lies within reach of the standing or aiming body"},
    };
    test::DataCopy data;
    for (const BrokenScene& c : cases) writeLevel(data, c.scene, c.objects);
    // Runs after all the scenes are written, so one pass covers every case.
    const auto problems = diver::validateData(data.dir());
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.what);
        bool found = false;
        // File, path and reason must match within a single problem. Other problems in the same
        // scene are allowed, since such a small level can break further rules.
        for (const auto& p : problems)
            found |= p.file.ends_with(std::string(c.scene) + ".json") && p.path == c.path &&
                     p.message().find(c.reason) != std::string::npos;
        EXPECT_TRUE(found) << "no problem at \"" << c.path << "\" saying: " << c.reason;
    }
    // The one Harbour28 pipe under "Pipe (1)" lacks its partner.
    bool partner = false;
    // This complaint is about the level as a whole, so it is looked for by its message alone and
    // not by an object path.
    for (const auto& p : problems)
        partner |=
            p.message().find("\"Harbour28\" needs pipes under \"Pipe (1)\" and \"Pipe (2)\"") !=
            std::string::npos;
    EXPECT_TRUE(partner);
}

}  // namespace
