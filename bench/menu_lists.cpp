// Opening a map's level list: building its 32 tiles from the parsed prefab, the draw that gives
// every tile its look and the header its totals, and the first rasterising of the texts it then
// shows. Beside it, the plain JSON parse of the same prefab file, and the menu scene's load.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/Runtime.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Text.h"

namespace {

diver::Runtime& runtime() {
    static diver::Runtime rt([] {
        diver::RuntimeOptions o;
        o.prefsPath = ":memory:";
        return o;
    }());
    return rt;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The anchor: nlohmann parsing the list's prefab file.
void parseLevelListFile(benchmark::State& state) {
    const std::string text = fileText(std::string(DIVER_DATA_DIR) + "/prefabs/CityLabel.json");
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseLevelListFile)->Unit(benchmark::kMillisecond);

void openLevelListOf32Tiles(benchmark::State& state) {
    diver::Runtime& rt = runtime();
    rt.loadScene("Menu");
    rt.step();
    engine::Object& label = *rt.engine().find("Canvas/MapMenu/Label");
    rt.engine().find("Canvas/MapMenu")->setActive(true);
    engine::TextCache texts(std::string(DIVER_DATA_DIR));
    rt.loader().buildPrefab("CityLabel", &rt.engine());  // the file is read and parsed once
    size_t tiles = 0;
    for (auto _ : state) {
        engine::Object& list = label.addChild(rt.loader().buildPrefab("CityLabel", &rt.engine()));
        list.setActive(true);  // its loader draws the tiles and the header
        for (engine::Text* t : list.getComponentsInChildren<engine::Text>(false))
            benchmark::DoNotOptimize(
                texts.rasterise(t->text, t->fontSize / 2, 0, engine::TextCache::Align::Centre));
        tiles = list.find("ScrollRect/Content")->childCount();
        state.PauseTiming();
        rt.engine().destroy(list);
        rt.step();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(openLevelListOf32Tiles)->Unit(benchmark::kMillisecond);

void loadMenuScene(benchmark::State& state) {
    diver::Runtime& rt = runtime();
    for (auto _ : state) {
        rt.loadScene("Menu");
        rt.step();
    }
}
BENCHMARK(loadMenuScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
