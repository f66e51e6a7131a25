/*
 * Builds every level scene listed in the goal table and measures its scenery against the water
 * described in the level's JSON file. Each drawn piece is reduced to an axis-aligned box in world
 * space, which must not overlap the box of the water. The scenery must also have pieces in both
 * its High and Low sets and carry no colliders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/levels/LevelGoal.h"

namespace {

// The scenery of every level: both sets hold pieces, none has a collider, and none reaches into
// the level's water, where the dive ends.
TEST(LevelLook, SceneryIsDrawnOnlyAndStaysOutOfTheWater) {
    engine::SceneLoader loader(DIVER_DATA_DIR);
    int levels = 0;
    for (const std::string& name : loader.sceneNames()) {
        if (!game::LevelGoal::table().find(name)) continue;
        ++levels;
        std::ifstream in(std::string(DIVER_DATA_DIR) + "/levels/" + name + ".json");
        const nlohmann::json water = nlohmann::json::parse(in)["level"]["water"];
        const float cx = water["center"][0], cz = water["center"][1];
        // Half sizes, because the water is given by its centre and full extent.
        const float hw = water["size"][0].get<float>() / 2, hl = water["size"][1].get<float>() / 2;
        const float depth = water["depth"];

        const std::unique_ptr<engine::Scene> scene = loader.buildScene(name);
        engine::Object* scenery = scene->find("Scenery");
        ASSERT_TRUE(scenery) << name;
        for (const char* grade : {"High", "Low"}) {
            const engine::Object* set = scenery->find(grade);
            ASSERT_TRUE(set) << name << " " << grade;
            EXPECT_GT(set->childCount(), 0u) << name << " " << grade;
        }
        scenery->forEach([&](engine::Object& o) {
            EXPECT_TRUE(o.getComponents<engine::Collider>().empty())
                << name << ": " << o.name() << " has a collider";
            // Leaves only this object's check; an object without a renderer draws nothing and has
            // no box to test.
            if (!o.getComponent<engine::MeshRenderer>()) return;
            // Every shape lies within x, z in [-0.5, 0.5] and y in [-1, 1] of its object.
            const glm::mat4 m = o.transform().localToWorldMatrix();
            // Starts inside out, so the first corner replaces both bounds.
            glm::vec3 lo(1e9f), hi(-1e9f);
            // The three bits of c choose the corner: c = 5 gives x = 0.5, y = -1, z = 0.5.
            for (int c = 0; c < 8; ++c) {
                const glm::vec4 p = m * glm::vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 1.0f : -1.0f,
                                                  c & 4 ? 0.5f : -0.5f, 1.0f);
                lo = glm::min(lo, glm::vec3(p));
                hi = glm::max(hi, glm::vec3(p));
            }
            // Boxes overlap only if they do so on all three axes. Vertically the zone runs from
            // the bottom at -depth up to 1. The box around a turned piece is larger than the
            // piece, so a near miss may be reported too.
            const bool inWater = lo.x < cx + hw && hi.x > cx - hw && lo.z < cz + hl &&
                                 hi.z > cz - hl && lo.y < 1.0f && hi.y > -depth;
            EXPECT_FALSE(inWater) << name << ": scenery piece " << o.name()
                                  << " reaches into the water";
        });
    }
    // Without this count, an empty scene list would pass unnoticed.
    EXPECT_EQ(levels, 191);
}

}  // namespace
