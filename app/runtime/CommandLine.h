#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/ScriptedEndpoint.h"

namespace diver {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A preferences value given on the command line: an int, or a float when it has a point.
struct PrefSetting {
    std::string key;
    bool isFloat = false;
    int i = 0;
    float f = 0.0f;
};

struct CommandLine {
    std::string command;  // "play" (window), "run", "validate", "prefs", "screenshot"
    std::string scene;
    std::string prefsPath;
    std::vector<PrefSetting> settings;
    std::string input;
    std::optional<int> frames;
    bool untilResult = false;
    uint64_t seed = 1;
    bool json = false;
    std::string out;
    // The picture of `screenshot`, in pixels.
    int width = 540;
    int height = 960;
    std::string frameTimes;  // the window writes each frame's time here
    std::string dataDir;
    std::vector<std::string> show;  // objects whose look --json reports
    std::optional<engine::WallClock::TimePoint> clock;
    std::optional<engine::ScriptedEndpoint::Script> endpoint;

    // Throws UsageError naming the bad option or value.
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};

PrefSetting parsePrefSetting(const std::string& text);

}  // namespace diver
