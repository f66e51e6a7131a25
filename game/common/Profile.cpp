#include "game/common/Profile.h"

#include "engine/prefs/Prefs.h"

namespace game {

namespace {

namespace key {
constexpr const char* coins = "Coins";
constexpr const char* diamonds = "Diamonds";
constexpr const char* chests = "Chests";
constexpr const char* level = "Level";
constexpr const char* levelLength = "LevelLength";
}  // namespace key

constexpr FirstStartValue kDefaults[] = {
    {key::coins, false, 0},      {key::diamonds, false, 0},   {key::chests, false, 0},
    {key::level, false, 0},      {key::levelLength, true, 0}, {"JumpPower", false, 1},
    {"RotationSpeed", false, 1}, {"GripSpeed", false, 1},     {"Flexibility", false, 1},
    {"Graphics", false, 1},      {"Music", false, 1},         {"Sounds", false, 1},
    {"Notification", false, 1},  {"Arrow Help", false, 0},    {"Gender", false, 1},
    {"HatHair", false, 0},       {"OutfitHair", false, 0},    {"Hair", false, 52},
    {"Hair52", false, 1},        {"Hair53", false, 1},        {"Hair54", false, 1},
    {"HairColor", false, 1},     {"Outfit", false, 87},       {"Outfit87", false, 1},
    {"Outfit88", false, 1},      {"SkinColor", false, 1},     {"Hat", false, 0},
    {"Hat0", false, 1},          {"Trick", false, 0},         {"Trick0", false, 1},
};

}  // namespace

Profile::Profile() : store_(engine::Prefs::instance()) {}

std::span<const FirstStartValue> Profile::firstStartDefaults() {
    return kDefaults;
}

int Profile::coins() const {
    return store_.getInt(key::coins);
}
int Profile::addCoins(int by) {
    return store_.addInt(key::coins, by);
}
int Profile::diamonds() const {
    return store_.getInt(key::diamonds);
}
int Profile::addDiamonds(int by) {
    return store_.addInt(key::diamonds, by);
}
void Profile::setDiamonds(int value) {
    store_.setInt(key::diamonds, value);
}
int Profile::chests() const {
    return store_.getInt(key::chests);
}
int Profile::addChests(int by) {
    return store_.addInt(key::chests, by);
}
void Profile::setChests(int value) {
    store_.setInt(key::chests, value);
}

int Profile::level() const {
    return store_.getInt(key::level);
}
void Profile::setLevel(int value) {
    store_.setInt(key::level, value);
}
float Profile::levelLength() const {
    return store_.getFloat(key::levelLength);
}
void Profile::setLevelLength(float value) {
    store_.setFloat(key::levelLength, value);
}

}  // namespace game
