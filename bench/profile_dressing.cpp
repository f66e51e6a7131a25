// Dressing the diver from the saved look (what every level start does), headless, beside the
// plain copy of one outfit's pieces that a mesh switch by copying would cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "game/dive/SceneSwitch.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"

namespace {

struct Dressed {
    std::unique_ptr<diver::Runtime> rt;
    game::CharacterLoader* loader = nullptr;

    Dressed() {
        diver::RuntimeOptions opts;
        opts.prefsPath = ":memory:";
        rt = std::make_unique<diver::Runtime>(opts);
        for (const game::FirstStartValue& v : game::SceneSwitch::firstStartDefaults())
            if (!v.isFloat) rt->prefs().setInt(v.key, v.value);
        // A worn hat that hides the hair, so the hair rule takes its longer way.
        rt->prefs().setInt("Hat", 3);
        rt->prefs().setInt("HatHair", 1);
        auto scene = std::make_unique<engine::Scene>("Bench");
        engine::Object& root = scene->addRoot(rt->loader().buildPrefab("Diver"));
        rt->engine().activateScene(std::move(scene));
        rt->step();
        loader = root.find("Body")->getComponent<game::CharacterLoader>();
    }
};

void onLoadCharacter(benchmark::State& state) {
    Dressed d;
    for (auto _ : state) d.loader->onLoadCharacter();
}
BENCHMARK(onLoadCharacter)->Unit(benchmark::kMicrosecond);

// Anchor: one copy of the starter outfit's pieces.
void copyOneOutfit(benchmark::State& state) {
    const engine::FigureData& outfit = *game::CharacterManager::shared().outfits[87];
    for (auto _ : state) {
        engine::FigureData copy = outfit;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(copyOneOutfit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
