#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/dive/RunRecord.h"

namespace {

// Static crates in rows well to the side of the board and the pool, where no dive goes. They sit
// in the kept scene, so they outlast the level's load and are built with the level's colliders in
// the first frame, outside the timing, as scenery that comes with a level would be.
void addScenery(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Object& crate = engine.keptScene().createRoot("Scenery" + std::to_string(i));
        crate.transform().setPosition({30.0f + 2.0f * static_cast<float>(i % 20), 0.5f,
                                       -20.0f + 2.5f * static_cast<float>(i / 20)});
        crate.addComponent<engine::BoxCollider>().size = glm::vec3(1.0f);
    }
}

// One whole dive headless: aim, jump, a held spin, the water entry or crash, the goal check, the
// result sequence and its payout. The scene load is outside the timing.
void wholeDive(benchmark::State& state, const char* scene, int scenery) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        auto run = std::make_unique<diver::Runtime>(opts);
        diver::Runtime& rt = *run;
        rt.loadScene(scene);
        addScenery(rt.engine(), scenery);
        rt.step();
        engine::Input& input = rt.engine().input();
        const glm::vec2 centre = input.screenCentre();
        state.ResumeTiming();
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
        state.PauseTiming();
        if (!game::RunRecord::resultFinished(rt.engine())) state.SkipWithError("no result");
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void wholeDiveGarden01(benchmark::State& state) {
    wholeDive(state, "Garden01", 0);
}
BENCHMARK(wholeDiveGarden01)->Unit(benchmark::kMillisecond);

// Against the plain dive above: scenery away from the path should cost (nearly) nothing.
void wholeDiveGarden01With300StaticBoxes(benchmark::State& state) {
    wholeDive(state, "Garden01", 300);
}
BENCHMARK(wholeDiveGarden01With300StaticBoxes)->Unit(benchmark::kMillisecond);

// The heaviest level beside it: ten dynamic cones on their ground, the wall, the most objects.
void wholeDiveGarden12(benchmark::State& state) {
    wholeDive(state, "Garden12", 0);
}
BENCHMARK(wholeDiveGarden12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
