// Drawing a level scene at the default 540 x 960 under Mesa's software renderer. Draws off screen
// on an X display (`xvfb-run -a build/bin/bench_render_level` on a machine without one).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/runtime/Runtime.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace {

constexpr glm::ivec2 screen{540, 960};

struct Level {
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<diver::Runtime> runtime;
    std::unique_ptr<engine::Renderer> renderer;

    // Garden01 a second into the flight: the diver turning, its trails out, the jump's dust.
    Level() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        context = std::make_unique<engine::OffscreenContext>(screen);
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        runtime = std::make_unique<diver::Runtime>(opts);
        runtime->loadScene("Garden01");
        engine::Input& in = runtime->engine().input();
        for (int f = 1; f <= 70; ++f) {
            if (f == 10 || f == 30 || f == 40) in.pointerDown(in.screenCentre());
            if (f == 10 || f == 30) in.pointerUp(in.screenCentre());
            runtime->step();
        }
        renderer = std::make_unique<engine::Renderer>(DIVER_DATA_DIR);
    }

    void draw() {
        context->bind();
        renderer->render(runtime->engine(), screen);
        // Wait for the picture, as a swap would.
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
};

// The level, or nothing (the benchmark skipped with the reason) when it cannot be set up.
std::unique_ptr<Level> makeLevel(benchmark::State& state) {
    try {
        return std::make_unique<Level>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void drawLevelFrame(benchmark::State& state) {
    std::unique_ptr<Level> level = makeLevel(state);
    if (!level) return;
    level->draw();  // textures, meshes and texts made once
    for (auto _ : state) level->draw();
    state.counters["drawCalls"] = level->renderer->stats().drawCalls;
    state.SetLabel(engine::glDescription());
}
BENCHMARK(drawLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole frame of the window: the game's step, then the drawing.
void stepAndDrawLevelFrame(benchmark::State& state) {
    std::unique_ptr<Level> level = makeLevel(state);
    if (!level) return;
    level->draw();
    for (auto _ : state) {
        level->runtime->step();
        level->draw();
    }
}
BENCHMARK(stepAndDrawLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
