// `diver validate` reads the dive's tables too, so a bad stat or trick file is found before play.
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "game/dive/DiveTables.h"

namespace game {

namespace {

const bool diveDataCheckRegistered = engine::DataChecks::addLoadCheck(
    {"dive/stats.json", "dive/tricks.json"}, [](const std::string& dir) { DiveTables::load(dir); });

}  // namespace

}  // namespace game
