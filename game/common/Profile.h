#pragma once

#include <span>

namespace engine {
class Prefs;
}

namespace game {

// One value the first start writes.
struct FirstStartValue {
    const char* key;
    bool isFloat;
    int value;
};

// The player's saved state over the store: every key's name and type live here, so a value can
// be followed from where it is earned to where it is shown. Each call is one read or write of
// the store, as it was spelled before.
class Profile {
  public:
    // The store of the running game.
    Profile();
    explicit Profile(engine::Prefs& store) : store_(store) {}

    // The defaults of a first start, in the order they are written.
    static std::span<const FirstStartValue> firstStartDefaults();

    // Balances; the adds stop at the ends of int and return the sum.
    int coins() const;
    int addCoins(int by);
    int diamonds() const;
    int addDiamonds(int by);
    void setDiamonds(int value);
    int chests() const;
    int addChests(int by);
    void setChests(int value);

    // The player level (shown 0 to 100) and the share of the bar towards the next one.
    int level() const;
    void setLevel(int value);
    float levelLength() const;
    void setLevelLength(float value);

  private:
    engine::Prefs& store_;
};

}  // namespace game
