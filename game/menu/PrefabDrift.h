#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// One place where a prefab file differs from what its generator writes: the object (its names
// from the root down), the field inside it, and both values as short texts ("nothing" for a
// field one side lacks).
struct PrefabDifference {
    std::string path, field, generated, held;
};

// The first `most` places where `held` differs from `generated`, in the generated order.
std::vector<PrefabDifference> prefabDifferences(const nlohmann::ordered_json& generated,
                                                const nlohmann::ordered_json& held, size_t most);

}  // namespace game
