#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/InstallPaths.h"

namespace engine {
class Engine;
}

namespace starsearch {

constexpr int maxDiveFrames = 20 * 60;  // the frame cap of a searched dive

// One dive as a player makes it: the stat levels (the same for jump power, rotation and grip),
// the trick, and the input script from the level's first frame.
struct DiveSpec {
    std::string scene;
    int stat = 1;
    int trick = 0;
    std::string input;
    std::string prefs = ":memory:";  // the store; a file keeps it from one dive to the next
    std::string data = engine::defaultDataFolder();
};

struct DiveOutcome {
    int jumpFrame = 0;  // the first frame in the air; 0 when the diver never left the board
    int endFrame = 0;   // the frame the dive ended (water or crash); 0 when it did not
    int frames = 0;     // frames played
    bool crashed = false;
    std::map<std::string, int> starKeys;  // every star key written, with its value
    int stars = 0;                        // the "Stars" counter after the dive
};

// Plays a dive headless on a fresh store: at most maxFrames, and afterEnd frames past the end
// of the dive (for what is awarded after it: cones, stars of a falling crashed body).
// onFrame, when given, sees the engine after every frame.
DiveOutcome playDive(const DiveSpec& dive, int maxFrames, int afterEnd,
                     const std::function<void(engine::Engine&, int frame)>& onFrame = nullptr);

}  // namespace starsearch
