#include <benchmark/benchmark.h>

#include <memory>

#include "app/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "game/dive/RunRecord.h"

namespace {

// One whole dive of "Garden01" headless: aim, jump, a held spin, the water entry, the goal check,
// the result sequence and its payout. The scene load is outside the timing.
void wholeDiveGarden01(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        auto run = std::make_unique<diver::Runtime>(opts);
        diver::Runtime& rt = *run;
        rt.loadScene("Garden01");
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
BENCHMARK(wholeDiveGarden01)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
