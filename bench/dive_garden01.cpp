#include <benchmark/benchmark.h>

#include "bench/WholeDive.h"

namespace {

// The scene load is outside the timing.
void wholeDive(benchmark::State& state, const char* scene, int scenery) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = bench::loadedLevel(scene, scenery);
        state.ResumeTiming();
        const long played = bench::playDive(*run);
        state.PauseTiming();
        if (played < 0) state.SkipWithError("no result");
        frames += played;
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
