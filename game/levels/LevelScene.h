#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataError.h"
#include "engine/scene/FieldKind.h"

namespace game {

// A level scene from its row: the level prefab with the goal, star slots and goal rows of the
// goal table, the map's look, the board, the water and the obstacles of the row.
//
// A row: {"level": {"look": "Garden", "statLevel": 1,
//                   "board": {"height": 3, "length": 4.8},
//                   "water": {"center": [x, z], "size": [width, length], "depth": 3},
//                   "obstacles": [{"kind": PREFAB, "name": N, "position": [...],
//                                  "rotation": [...], "scale": [...]}],
//                   "camera": {"position": [...], "rotation": [...]}}}
// Obstacle kinds are prefabs; links inside them name "/Level/..." objects.
engine::Json expandLevelRow(const std::string& scene, const engine::Json& file,
                            const std::string& path, std::vector<engine::DataProblem>& problems);

// The design stat level of a level row; 0 when the file is not a row.
int designStatLevel(const engine::Json& file);

}  // namespace game
