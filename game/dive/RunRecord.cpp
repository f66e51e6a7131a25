#include "game/dive/RunRecord.h"

#include "engine/core/Engine.h"

namespace game {

std::optional<nlohmann::json> RunRecord::diveRecord(engine::Engine&) { return std::nullopt; }

bool RunRecord::resultFinished(engine::Engine&) { return false; }

}  // namespace game
