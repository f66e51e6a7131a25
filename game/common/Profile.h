#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    // Writes them.
    void writeFirstStart();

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

    // The settings panel's on/off switches (1 on, 0 off); each switch object is named as its key.
    enum class Switch { graphics, music, sounds, arrowHelp, notification };
    static std::span<const Switch> switches();
    static const char* switchName(Switch s);
    static std::optional<Switch> switchNamed(std::string_view name);
    int switchValue(Switch s) const;
    void setSwitch(Switch s, int value);

    // The interface language, 0 to 5 in the order of the language lists.
    int language() const;
    void setLanguage(int value);
    // Graphics question answered (1).
    int graphicsQuestion() const;
    void setGraphicsQuestion(int value);
    // The consent answer: 1 for ads that are not personalised.
    int npa() const;
    void setNpa(int value);
    // The review prompt's step (1, 2, then 3).
    int appReview() const;
    void setAppReview(int value);
    // The first start is behind us (1).
    int firstStart() const;
    void setFirstStart(int value);
    // Dives since the last interstitial ad.
    int adReady() const;
    int addAdReady(int by);
    void setAdReady(int value);
    // The daily gift's step and the moment it was last taken (year, month, day, hour, minute,
    // second).
    int gift() const;
    void setGift(int value);
    std::array<int, 6> giftTime() const;
    void setGiftTime(const std::array<int, 6>& fields);

    // The look: gender (1 man, 2 woman), skin and hair colours, and whether the hat or the outfit
    // hides the hair (1).
    int gender() const;
    void setGender(int value);
    int skinColor() const;
    void setSkinColor(int value);
    int hairColor() const;
    void setHairColor(int value);
    int hatHair() const;
    void setHatHair(int value);
    int outfitHair() const;
    void setOutfitHair(int value);

    // Items by their word: the worn one's number, and one number's ownership (1 owned).
    static constexpr const char* outfitItem = "Outfit";
    static constexpr const char* hatItem = "Hat";
    static constexpr const char* hairItem = "Hair";
    static constexpr const char* trickItem = "Trick";
    int worn(std::string_view item) const;
    void setWorn(std::string_view item, int n);
    int owned(std::string_view item, int n) const;
    void setOwned(std::string_view item, int n);
    // A stored index inside [low, low + count) stands; anything else reads as the value the first
    // start writes (0 where it writes none).
    int checkedSkinColor(int count) const;
    int checkedHairColor(int count) const;
    int checkedWorn(std::string_view item, int count) const;

    // The diver's stat levels, bought in the character menu.
    enum class Stat { jumpPower, rotationSpeed, gripSpeed };
    int stat(Stat s) const;
    void setStat(Stat s, int value);

    // Stars: the total, per map and per level slot (1 earned). A level is named by its key prefix,
    // map word and number ("Garden3"); the goal table forms a slot's star key the same way.
    int stars() const;
    int addStars(int by);
    int mapStars(std::string_view map) const;
    int addMapStars(std::string_view map, int by);
    int star(std::string_view level, int slot) const;
    void setStar(std::string_view level, int slot);
    int earned(const std::string& starKey) const;
    void setEarned(const std::string& starKey);
    // A level dived through once (1).
    int levelDone(std::string_view level) const;
    void setLevelDone(std::string_view level);

    // Records: the best score, overall and per level; clean entries and flips, overall and per map.
    int highscore() const;
    void setHighscore(int value);
    int levelHighscore(std::string_view level) const;
    void setLevelHighscore(std::string_view level, int value);
    int entries() const;
    int addEntries(int by);
    int mapEntries(std::string_view map) const;
    int addMapEntries(std::string_view map, int by);
    float flips() const;
    void setFlips(float value);
    float mapFlips(std::string_view map) const;
    void setMapFlips(std::string_view map, float value);

    // The level rewards of the quest menu collected (1), by the reward's level.
    int rewardCollected(int n) const;
    void setRewardCollected(int n);
    // The player level as the level rewards read it: from 0 to 100; any other stored value counts
    // as the first start's 0.
    int rewardLevel() const;
    // The first reached level whose reward is not collected; 0 when there is none.
    int firstOpenReward() const;

  private:
    int checked(const std::string& key, int low, int count) const;

    engine::Prefs& store_;
};

}  // namespace game
