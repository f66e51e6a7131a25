#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
class Engine;
}

namespace game {

// What a headless run reports about the dive of the active scene.
struct RunRecord {
    // The dive record (score, entry, rotationCount, hitCollision, activeFlip, coins, level) when
    // the active scene has a dive; nothing otherwise.
    static std::optional<nlohmann::json> diveRecord(engine::Engine& engine);
    // The result sequence has finished its payout (Restart and Cancel are showing).
    static bool resultFinished(engine::Engine& engine);
};

}  // namespace game
