// The end-of-frame preferences commit of a busy frame: ten writes to a store on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {

void commitTenWrites(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a folder in /tmp");
        return;
    }
    {
        engine::Prefs prefs(dir + "/prefs.sqlite");
        // A store of a realistic size: a few hundred level and star keys.
        for (int n = 0; n < 400; ++n) prefs.setInt("Garden" + std::to_string(n) + "Star0", 1);
        prefs.commit();

        const std::string keys[] = {"Coins", "Diamonds",    "Level", "LevelLength", "Highscore",
                                    "Flips", "GardenFlips", "Entry", "GardenEntry", "Stars"};
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int n = 0; n < 10; ++n) {
                if (n == 5 || n == 6) {
                    prefs.setFloat(keys[n], static_cast<float>(frame) * 0.25f);
                } else {
                    prefs.setInt(keys[n], frame + n);
                }
            }
            prefs.commit();
        }
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(commitTenWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
