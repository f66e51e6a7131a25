#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How a trick's water entry sizes its splash.
enum class SplashKind { Plain, Bomb, Candle };

// What the dive does differently for one trick, keyed on the trick's name.
struct TrickRule {
    std::string name;
    bool spins = true;
    float spinDivisor = 1.0f;        // the top spin speed is divided by it
    bool keepsFacing = false;        // the facing step leaves the pivot as it is
    std::optional<float> holdPitch;  // holding eases the pitch toward it
    std::optional<float> tipUntil;   // holding tips forward until this pitch
    float tipSpeed = 0.0f;           // degrees per second of that tip
    SplashKind splash = SplashKind::Plain;
};

// The dive's stat tables and the tricks list, read from data/dive.
class DiveTables {
  public:
    static constexpr int statLevels = 12;
    using StatTable = std::array<float, statLevels>;

    StatTable jumpPower{};          // jumpForce by "JumpPower" level - 1
    StatTable rotationSpeed{};      // maxRotation by "RotationSpeed" level - 1
    StatTable gripSpeed{};          // saltoWeightSpeed by "GripSpeed" level - 1
    std::vector<TrickRule> tricks;  // in the order of the tricks list

    // nullptr for a name the list does not hold.
    const TrickRule* trick(const std::string& name) const;
    // A stored stat level outside 1..12 reads as the first-start level 1.
    static int checkedLevel(int level) { return level >= 1 && level <= statLevels ? level : 1; }

    // Reads <dataDir>/dive/stats.json and <dataDir>/dive/tricks.json; throws engine::DataError
    // naming the file, the field and the value of every problem.
    static DiveTables load(const std::string& dataDir);
    // The tables of the running game's data folder, read once.
    static const DiveTables& shared();
};

}  // namespace game
