#pragma once

// One whole dive headless, shared by the dive benchmarks: aim, jump, a held spin, the water
// entry or crash, the goal check, the result sequence and its payout.

#include <memory>
#include <string>

#include "app/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/dive/RunRecord.h"

namespace bench {

// Static crates in rows well to the side of the board and the pool, where no dive goes. They sit
// in the kept scene, so they outlast the level's load and are built with the level's colliders in
// the first frame, outside the timing, as scenery that comes with a level would be.
inline void addScenery(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Object& crate = engine.keptScene().createRoot("Scenery" + std::to_string(i));
        crate.transform().setPosition({30.0f + 2.0f * static_cast<float>(i % 20), 0.5f,
                                       -20.0f + 2.5f * static_cast<float>(i / 20)});
        crate.addComponent<engine::BoxCollider>().size = glm::vec3(1.0f);
    }
}

// The level loaded on a fresh in-memory store, its first frame played: what a dive's timing
// leaves out.
inline std::unique_ptr<diver::Runtime> loadedLevel(const std::string& scene, int scenery = 0) {
    diver::RuntimeOptions opts;
    opts.prefsPath = ":memory:";
    auto run = std::make_unique<diver::Runtime>(opts);
    run->loadScene(scene);
    addScenery(run->engine(), scenery);
    run->step();
    return run;
}

// Plays the dive from the second frame to its result; the frames played, or -1 when no result
// came in 2,000 frames.
inline long playDive(diver::Runtime& rt) {
    engine::Input& input = rt.engine().input();
    const glm::vec2 centre = input.screenCentre();
    long frames = 0;
    for (int f = 2; f < 2000 && !game::RunRecord::resultFinished(rt.engine()); ++f) {
        if (f == 5 || f == 30) {
            input.pointerDown(centre);
            input.pointerUp(centre);
        }
        if (f == 45) input.pointerDown(centre);
        if (f == 120) input.pointerUp(centre);
        rt.step();
        ++frames;
    }
    return game::RunRecord::resultFinished(rt.engine()) ? frames : -1;
}

}  // namespace bench
