// `diver validate` reads the dive's tables too, so a bad stat or trick file is found before play.
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "game/dive/DiveTables.h"

namespace game {

namespace {

const bool registered = engine::DataChecks::add(
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        try {
            DiveTables::load(loader.dataDir());
        } catch (const engine::DataError& e) {
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        }
    });

}  // namespace

}  // namespace game
