#pragma once

#include <fstream>

#include "engine/scene/SceneLoader.h"
#include "fuzz/FuzzInputs.h"
#include "tests/support/TestHolder.h"  // registers the component type the seeds build

namespace fuzz {

// The first part is the scene "Fuzz", each further part a prefab "P0", "P1"... A file that does
// not build must say so with a DataError; anything else escaping is a finding.
inline void sceneInput(std::string_view input) {
    static ScratchDir dir;
    const auto data = dir.path() / "data";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data / "scenes");
    std::filesystem::create_directories(data / "prefabs");
    const auto files = parts(input);
    std::ofstream(data / "scenes" / "Fuzz.json", std::ios::binary) << files[0];
    for (size_t i = 1; i < files.size(); ++i)
        std::ofstream(data / "prefabs" / ("P" + std::to_string(i - 1) + ".json"), std::ios::binary)
            << files[i];
    engine::SceneLoader loader(data.string());
    try {
        loader.buildScene("Fuzz");
    } catch (const engine::DataError&) {
    }
    for (size_t i = 1; i < files.size(); ++i) {
        try {
            loader.buildPrefab("P" + std::to_string(i - 1));
        } catch (const engine::DataError&) {
        }
    }
}

}  // namespace fuzz
