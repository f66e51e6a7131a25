/*
 * Turns typed calls about the player's progress, settings and look into reads and writes of named
 * values in the engine's Prefs store. Nothing is cached: each getter asks the store again. A key
 * is either a fixed constant or a level, map or item name joined to a suffix, and a getter and its
 * setter must build the same string to meet. Plain getters return the stored number as it is,
 * while the checked ones and rewardLevel replace a number outside their range. No method here
 * calls the store's commit.
 */
#include "game/common/Profile.h"

#include <string>

#include "engine/prefs/Prefs.h"

namespace game {

namespace {

namespace key {
// These strings are the names the values are saved under; changing one loses touch with what is
// already stored.
constexpr const char* coins = "Coins";
constexpr const char* diamonds = "Diamonds";
constexpr const char* chests = "Chests";
constexpr const char* level = "Level";
constexpr const char* levelLength = "LevelLength";
constexpr const char* graphics = "Graphics";
constexpr const char* music = "Music";
constexpr const char* sounds = "Sounds";
constexpr const char* arrowHelp = "Arrow Help";
constexpr const char* notification = "Notification";
constexpr const char* language = "Language";
constexpr const char* graphicsQuestion = "GraphicsQuestion";
constexpr const char* npa = "npa";
constexpr const char* appReview = "AppReview";
constexpr const char* firstStart = "FirstStart";
constexpr const char* adReady = "ADReady";
constexpr const char* gift = "Gift";
// Year first, second last: giftTime and setGiftTime use the array index as the field's position,
// so this order is also the order of their six numbers.
constexpr std::array<const char*, 6> giftTime = {"GiftYear", "GiftMonth",  "GiftDay",
                                                 "GiftHour", "GiftMinute", "GiftSecond"};
constexpr const char* gender = "Gender";
constexpr const char* skinColor = "SkinColor";
constexpr const char* hairColor = "HairColor";
constexpr const char* hatHair = "HatHair";
constexpr const char* outfitHair = "OutfitHair";
constexpr const char* stars = "Stars";
constexpr const char* star = "Star";
constexpr const char* highscore = "Highscore";
constexpr const char* entries = "Entry";
constexpr const char* flips = "Flips";
// Prefix of the collected level rewards, "LevelDone7" for reward 7. The levelDone method does not
// use it; that one reads the bare level name.
constexpr const char* rewardCollected = "LevelDone";
// Indexed by the number of a Stat, so the order must follow that enum.
constexpr const char* stats[] = {"JumpPower", "RotationSpeed", "GripSpeed"};
}  // namespace key

// What switches() hands out and switchNamed searches; a switch missing here cannot be found by
// name.
constexpr Profile::Switch kSwitches[] = {Profile::Switch::graphics, Profile::Switch::music,
                                         Profile::Switch::sounds, Profile::Switch::arrowHelp,
                                         Profile::Switch::notification};
// Indexed by the number of a Switch, so a new switch needs its key at the matching position.
constexpr const char* kSwitchKeys[] = {key::graphics, key::music, key::sounds, key::arrowHelp,
                                       key::notification};

// Each row is a key, whether it is stored as a float, and its value. The table serves twice:
// writeFirstStart writes all of it, and checked falls back on it. A worn item and its owned flag
// belong together: "Hair" is 52, so "Hair52" is 1.
constexpr FirstStartValue kDefaults[] = {
    {key::coins, false, 0},     {key::diamonds, false, 0},   {key::chests, false, 0},
    {key::level, false, 0},     {key::levelLength, true, 0}, {key::stats[0], false, 1},
    {key::stats[1], false, 1},  {key::stats[2], false, 1},   {"Flexibility", false, 1},
    {"Graphics", false, 1},     {"Music", false, 1},         {"Sounds", false, 1},
    {"Notification", false, 1}, {"Arrow Help", false, 0},    {key::gender, false, 1},
    {key::hatHair, false, 0},   {key::outfitHair, false, 0}, {"Hair", false, 52},
    {"Hair52", false, 1},       {"Hair53", false, 1},        {"Hair54", false, 1},
    {key::hairColor, false, 1}, {"Outfit", false, 87},       {"Outfit87", false, 1},
    {"Outfit88", false, 1},     {key::skinColor, false, 1},  {"Hat", false, 0},
    {"Hat0", false, 1},         {"Trick", false, 0},         {"Trick0", false, 1},
};

std::string join(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}

}  // namespace

Profile::Profile() : store_(engine::Prefs::instance()) {}

std::span<const FirstStartValue> Profile::firstStartDefaults() {
    return kDefaults;
}

// Overwrites every key in the table, so on a used profile it would reset coins, diamonds and
// level. Keys outside the table, such as stars and high scores, keep their values, and the
// "FirstStart" value is left to setFirstStart.
void Profile::writeFirstStart() {
    for (const FirstStartValue& d : kDefaults) {
        // The kind must match the getter used later: levelLength reads with getFloat, so its row
        // is written with setFloat.
        if (d.isFloat)
            store_.setFloat(d.key, static_cast<float>(d.value));
        else
            store_.setInt(d.key, d.value);
    }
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

std::span<const Profile::Switch> Profile::switches() {
    return kSwitches;
}
const char* Profile::switchName(Switch s) {
    return kSwitchKeys[static_cast<int>(s)];
}
// Compares with the stored key, case and spaces included: "Arrow Help" matches, "ArrowHelp" gives
// nullopt.
std::optional<Profile::Switch> Profile::switchNamed(std::string_view name) {
    for (Switch s : kSwitches)
        if (name == switchName(s)) return s;
    return std::nullopt;
}
int Profile::switchValue(Switch s) const {
    return store_.getInt(switchName(s));
}
void Profile::setSwitch(Switch s, int value) {
    store_.setInt(switchName(s), value);
}

int Profile::language() const {
    return store_.getInt(key::language);
}
void Profile::setLanguage(int value) {
    store_.setInt(key::language, value);
}
int Profile::graphicsQuestion() const {
    return store_.getInt(key::graphicsQuestion);
}
void Profile::setGraphicsQuestion(int value) {
    store_.setInt(key::graphicsQuestion, value);
}
int Profile::npa() const {
    return store_.getInt(key::npa);
}
void Profile::setNpa(int value) {
    store_.setInt(key::npa, value);
}
int Profile::appReview() const {
    return store_.getInt(key::appReview);
}
void Profile::setAppReview(int value) {
    store_.setInt(key::appReview, value);
}
int Profile::firstStart() const {
    return store_.getInt(key::firstStart);
}
void Profile::setFirstStart(int value) {
    store_.setInt(key::firstStart, value);
}
int Profile::adReady() const {
    return store_.getInt(key::adReady);
}
int Profile::addAdReady(int by) {
    return store_.addInt(key::adReady, by);
}
void Profile::setAdReady(int value) {
    store_.setInt(key::adReady, value);
}
int Profile::gift() const {
    return store_.getInt(key::gift);
}
void Profile::setGift(int value) {
    store_.setInt(key::gift, value);
}
std::array<int, 6> Profile::giftTime() const {
    std::array<int, 6> fields{};
    for (size_t i = 0; i < fields.size(); ++i) fields[i] = store_.getInt(key::giftTime[i]);
    return fields;
}
void Profile::setGiftTime(const std::array<int, 6>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) store_.setInt(key::giftTime[i], fields[i]);
}

int Profile::gender() const {
    return store_.getInt(key::gender);
}
void Profile::setGender(int value) {
    store_.setInt(key::gender, value);
}
int Profile::skinColor() const {
    return store_.getInt(key::skinColor);
}
void Profile::setSkinColor(int value) {
    store_.setInt(key::skinColor, value);
}
int Profile::hairColor() const {
    return store_.getInt(key::hairColor);
}
void Profile::setHairColor(int value) {
    store_.setInt(key::hairColor, value);
}
int Profile::hatHair() const {
    return store_.getInt(key::hatHair);
}
void Profile::setHatHair(int value) {
    store_.setInt(key::hatHair, value);
}
int Profile::outfitHair() const {
    return store_.getInt(key::outfitHair);
}
void Profile::setOutfitHair(int value) {
    store_.setInt(key::outfitHair, value);
}

// The item's bare name is the key and the value is the number worn: "Hat" holds 0 for hat 0.
int Profile::worn(std::string_view item) const {
    return store_.getInt(std::string(item));
}
void Profile::setWorn(std::string_view item, int n) {
    store_.setInt(std::string(item), n);
}
// Joins item and number, so owned("Outfit", 87) reads "Outfit87".
int Profile::owned(std::string_view item, int n) const {
    return store_.getInt(std::string(item) + std::to_string(n));
}
void Profile::setOwned(std::string_view item, int n) {
    store_.setInt(std::string(item) + std::to_string(n), 1);
}

// Accepts a stored number from low up to, but not including, low + count. Anything else gives the
// first-start value, or 0 for a key without one. The store itself is not corrected, so the plain
// getter still returns the odd number.
int Profile::checked(const std::string& key, int low, int count) const {
    const int v = store_.getInt(key);
    if (v >= low && v < low + count) return v;
    for (const FirstStartValue& d : kDefaults)
        if (key == d.key) return d.value;
    return 0;
}
// Colours count from 1: with a count of 5, 1 to 5 pass, and a stored 6 gives the default 1.
int Profile::checkedSkinColor(int count) const {
    return checked(key::skinColor, 1, count);
}
int Profile::checkedHairColor(int count) const {
    return checked(key::hairColor, 1, count);
}
// Items count from 0, so the highest accepted number is count - 1.
int Profile::checkedWorn(std::string_view item, int count) const {
    return checked(std::string(item), 0, count);
}

int Profile::stat(Stat s) const {
    return store_.getInt(key::stats[static_cast<int>(s)]);
}
void Profile::setStat(Stat s, int value) {
    store_.setInt(key::stats[static_cast<int>(s)], value);
}

int Profile::stars() const {
    return store_.getInt(key::stars);
}
// The overall total, the map totals and the single star flags are separate values; changing one
// updates none of the others, so a caller that awards a star must write each.
int Profile::addStars(int by) {
    return store_.addInt(key::stars, by);
}
int Profile::mapStars(std::string_view map) const {
    return store_.getInt(join(map, key::stars));
}
int Profile::addMapStars(std::string_view map, int by) {
    return store_.addInt(join(map, key::stars), by);
}
// For level "Garden1" and slot 2 the key is "Garden1Star2". earned and setEarned take such a
// finished key directly.
int Profile::star(std::string_view level, int slot) const {
    return earned(join(level, key::star) + std::to_string(slot));
}
void Profile::setStar(std::string_view level, int slot) {
    setEarned(join(level, key::star) + std::to_string(slot));
}
int Profile::earned(const std::string& starKey) const {
    return store_.getInt(starKey);
}
void Profile::setEarned(const std::string& starKey) {
    store_.setInt(starKey, 1);
}
// The level's name alone is the key, so a level must not share its name with another key, such as
// "Music".
int Profile::levelDone(std::string_view level) const {
    return store_.getInt(std::string(level));
}
void Profile::setLevelDone(std::string_view level) {
    store_.setInt(std::string(level), 1);
}

int Profile::highscore() const {
    return store_.getInt(key::highscore);
}
// Stores the value without comparing; a caller that wants only records must check the old score
// first. The same holds for setLevelHighscore.
void Profile::setHighscore(int value) {
    store_.setInt(key::highscore, value);
}
int Profile::levelHighscore(std::string_view level) const {
    return store_.getInt(join(level, key::highscore));
}
void Profile::setLevelHighscore(std::string_view level, int value) {
    store_.setInt(join(level, key::highscore), value);
}
int Profile::entries() const {
    return store_.getInt(key::entries);
}
int Profile::addEntries(int by) {
    return store_.addInt(key::entries, by);
}
int Profile::mapEntries(std::string_view map) const {
    return store_.getInt(join(map, key::entries));
}
int Profile::addMapEntries(std::string_view map, int by) {
    return store_.addInt(join(map, key::entries), by);
}
float Profile::flips() const {
    return store_.getFloat(key::flips);
}
// Replaces the total; to raise it, a caller reads flips, adds, and writes the sum back.
void Profile::setFlips(float value) {
    store_.setFloat(key::flips, value);
}
float Profile::mapFlips(std::string_view map) const {
    return store_.getFloat(join(map, key::flips));
}
void Profile::setMapFlips(std::string_view map, float value) {
    store_.setFloat(join(map, key::flips), value);
}

int Profile::rewardCollected(int n) const {
    return store_.getInt(key::rewardCollected + std::to_string(n));
}
void Profile::setRewardCollected(int n) {
    store_.setInt(key::rewardCollected + std::to_string(n), 1);
}
// A level outside 0 to 100 counts as 0, not as the nearest bound: 101 gives 0. This also limits
// the loop in firstOpenReward to 100 reads.
int Profile::rewardLevel() const {
    const int v = level();
    return v >= 0 && v <= 100 ? v : 0;
}
// Finds the lowest uncollected reward up to the level reached: at level 3 with only reward 1
// collected it returns 2. Rewards start at 1, so 0 can stand for none open.
int Profile::firstOpenReward() const {
    const int reached = rewardLevel();
    for (int n = 1; n <= reached; ++n)
        if (rewardCollected(n) == 0) return n;
    return 0;
}

}  // namespace game
