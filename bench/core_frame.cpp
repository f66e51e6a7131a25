/*
 * Measures the engine's frame loop and its handling of large scenes. The frame benchmarks compare
 * an empty engine with one updating a thousand components. The scene benchmarks share a generated
 * file of two thousand objects, once with a new loader per iteration and once with a loader that
 * is kept, so their difference shows the cost of reading and parsing. The last one times the frame
 * that removes a mass of destroyed objects.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void update() override { angle += time().deltaTime; }
    // Describing the field lets the loader fill it from the "angle" value in the generated scene.
    static void describe(TypeBuilder<Spinner>& t) { t.field("angle", &Spinner::angle); }
};
DIVER_COMPONENT(Spinner);

void emptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state) e.frame(1.0f / 60);
}
BENCHMARK(emptyFrame);

void thousandUpdatingObjects(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 1000; ++i) e.createObject("O" + std::to_string(i)).addComponent<Spinner>();
    // One frame outside the timing takes the first-frame work of the new components, leaving only
    // steady updates to measure.
    e.frame(1.0f / 60);
    for (auto _ : state) e.frame(1.0f / 60);
}
BENCHMARK(thousandUpdatingObjects);

// A scene of 2,000 objects: 40 groups of 50 children, each with a component.
std::string writeBigScene() {
    const std::string dir = (std::filesystem::temp_directory_path() / "diver-bench-scene").string();
    std::filesystem::create_directories(dir + "/scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int g = 0; g < 40; ++g) {
        nlohmann::json children = nlohmann::json::array();
        // 49 children and the group itself make 50 objects, and 40 groups make 2,000.
        for (int c = 0; c < 49; ++c)
            children.push_back({{"name", "C" + std::to_string(c)},
                                {"position", {c, 0, g}},
                                {"components", {{{"type", "Spinner"}, {"angle", 1.5}}}}});
        objects.push_back({{"name", "G" + std::to_string(g)}, {"children", children}});
    }
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // loader opens it.
    std::ofstream(dir + "/scenes/Big.json") << nlohmann::json{{"objects", objects}}.dump();
    return dir;
}

void loadTwoThousandObjectScene(benchmark::State& state) {
    const std::string dir = writeBigScene();
    Engine e;
    for (auto _ : state) {
        SceneLoader loader(dir);  // no cache between iterations: the file is read every time
        e.activateScene(loader.buildScene("Big"));
    }
}
BENCHMARK(loadTwoThousandObjectScene)->Unit(benchmark::kMillisecond);

// The same, parsed once: building the objects and activating them.
void buildTwoThousandObjectScene(benchmark::State& state) {
    const std::string dir = writeBigScene();
    Engine e;
    SceneLoader loader(dir);
    for (auto _ : state) e.activateScene(loader.buildScene("Big"));
}
BENCHMARK(buildTwoThousandObjectScene)->Unit(benchmark::kMillisecond);

// The frame that tears a big scene down: 60,000 root objects destroyed at once.
void destroySixtyThousandRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Engine e;
        for (int i = 0; i < 60000; ++i) e.createObject("O").addComponent<Spinner>();
        e.frame(1.0f / 60);
        // Destroying only marks the roots here; they leave the list in the next frame, which is
        // why it can be walked and why that frame is the one timed.
        for (auto& r : e.activeScene().roots()) e.destroy(*r);
        state.ResumeTiming();
        e.frame(1.0f / 60);
        state.PauseTiming();
        // Guards the figure: if roots survived, the timed frame did not do the work being
        // measured.
        if (!e.activeScene().roots().empty()) state.SkipWithError("roots left");
        state.ResumeTiming();
    }
}
BENCHMARK(destroySixtyThousandRoots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
