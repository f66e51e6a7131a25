#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/rules/GoalFlags.h"

namespace game {

// Where a ring challenge's centre finds the rim component that links it to the goal.
enum class CentreLink { parent, childRing };

struct RingChallengeRow {
    bool twoRings = false;
    CentreLink link = CentreLink::parent;   // single ring
    CentreLink ring = CentreLink::parent;   // two rings: the ring under "Ring"
    CentreLink ring1 = CentreLink::parent;  // two rings: the ring under "Ring (1)"
};

struct ConeRow {
    std::string clip;  // "cone" or "blop"
    float pitchMin = 1.0f, pitchMax = 1.0f;
    float volume = 1.0f;
};

// The rows of data/tables/obstacles.json: which levels each obstacle writes to, read once per data
// folder.
class ObstacleTable {
  public:
    // Throws std::runtime_error naming the file and field of a problem.
    static ObstacleTable load(const std::string& path);
    static const ObstacleTable& instance();
    static std::string path();

    const RingChallengeRow* ringChallenge(std::string_view scene) const;
    // The flag a flag setter (by its type name) sets in a scene; for rows keyed by the parent's
    // name ("Pipe (1)") the parent decides. Empty when the scene or parent has no row.
    std::optional<GoalFlag> flagOf(std::string_view setter, std::string_view scene,
                                   std::string_view parentName) const;
    const ConeRow* cone(std::string_view scene) const;
    // The pop offset of a flight ring's particles by the scene's map word; empty for none.
    std::optional<glm::vec3> ringPop(std::string_view scene) const;

    // Every scene named by any row, with the setter or "ring" that names it.
    std::vector<std::pair<std::string, std::string>> scenes() const;

  private:
    struct FlagRow {
        std::optional<GoalFlag> flag;                           // the same for every parent
        std::map<std::string, GoalFlag, std::less<>> byParent;  // or by the parent's name
    };
    std::map<std::string, RingChallengeRow, std::less<>> rings_;
    std::map<std::string, std::map<std::string, FlagRow, std::less<>>, std::less<>> setters_;
    std::map<std::string, ConeRow, std::less<>> cones_;
    std::vector<std::pair<std::vector<std::string>, glm::vec3>> ringPop_;
};

}  // namespace game
