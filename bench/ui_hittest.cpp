// Hit tests on a 2,000-element canvas: a 4 x 5 grid of panels, each with 9 rows of 10 cells,
// every one an image.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

RectTransform& cell(Object& parent, const std::string& name, glm::vec2 anchorMin,
                    glm::vec2 anchorMax) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = {-4.0f, -4.0f};
    o.addComponent<Image>();
    return rt;
}

struct BigCanvas {
    Engine engine;
    EventSystem& events;
    Object& canvas;
    Object* firstCell = nullptr;
    int elements = 0;

    BigCanvas()
        : events(engine.addSystem(std::make_unique<EventSystem>())),
          canvas(engine.createObject("Canvas")) {
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        // A margin round the grid, where the pointer hits nothing.
        Object& grid = canvas.createChild("Grid");
        auto& g = grid.addComponent<RectTransform>();
        g.anchorMin = {0, 0};
        g.anchorMax = {1, 1};
        g.sizeDelta = {-100, -100};
        for (int p = 0; p < 20; ++p) {
            const glm::vec2 at(static_cast<float>(p % 4) / 4.0f, static_cast<float>(p / 4) / 5.0f);
            RectTransform& panel =
                cell(grid, "Panel" + std::to_string(p), at, at + glm::vec2(0.25f, 0.2f));
            ++elements;
            for (int r = 0; r < 9; ++r) {
                const float y = static_cast<float>(r) / 9.0f;
                RectTransform& row =
                    cell(panel.object(), "Row" + std::to_string(r), {0, y}, {1, y + 1.0f / 9.0f});
                ++elements;
                for (int c = 0; c < 10; ++c) {
                    const float x = static_cast<float>(c) / 10.0f;
                    RectTransform& leaf =
                        cell(row.object(), "Cell" + std::to_string(c), {x, 0}, {x + 0.1f, 1});
                    ++elements;
                    if (!firstCell) firstCell = &leaf.object();
                }
            }
        }
        engine.frame(1.0f / 60.0f);
    }
    glm::vec2 firstCellCentre() const {
        return firstCell->getComponent<RectTransform>()->centreOnScreen();
    }
};

// The first cell is drawn first, so nearly every box is looked at before it.
void hitFirstDrawnCell(benchmark::State& state) {
    BigCanvas ui;
    const glm::vec2 p = ui.firstCellCentre();
    if (ui.events.raycast(p) != ui.firstCell) state.SkipWithError("missed the first cell");
    for (auto _ : state) benchmark::DoNotOptimize(ui.events.raycast(p));
    state.counters["elements"] = ui.elements;
}
BENCHMARK(hitFirstDrawnCell);

void hitNothing(benchmark::State& state) {
    BigCanvas ui;
    const glm::vec2 p(10, 10);
    if (ui.events.raycast(p) != nullptr) state.SkipWithError("hit something in the margin");
    for (auto _ : state) benchmark::DoNotOptimize(ui.events.raycast(p));
}
BENCHMARK(hitNothing);

// One frame with the finger held down: the rectangles are recomputed and hit once.
void frameWithFingerDown(benchmark::State& state) {
    BigCanvas ui;
    ui.engine.input().pointerDown(ui.firstCellCentre());
    ui.engine.frame(1.0f / 60.0f);
    for (auto _ : state) ui.engine.frame(1.0f / 60.0f);
}
BENCHMARK(frameWithFingerDown)->Unit(benchmark::kMicrosecond);

// The same frame without a finger: the engine's own share of the frame above.
void frameIdle(benchmark::State& state) {
    BigCanvas ui;
    for (auto _ : state) ui.engine.frame(1.0f / 60.0f);
}
BENCHMARK(frameIdle)->Unit(benchmark::kMicrosecond);

// A panel shown or hidden: the flat list is rebuilt before the next hit.
void hitAfterStructureChange(benchmark::State& state) {
    BigCanvas ui;
    Object& panel = *ui.canvas.find("Grid/Panel7");
    const glm::vec2 p = ui.firstCellCentre();
    for (auto _ : state) {
        panel.setActive(!panel.activeSelf());
        benchmark::DoNotOptimize(ui.events.raycast(p));
    }
}
BENCHMARK(hitAfterStructureChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
