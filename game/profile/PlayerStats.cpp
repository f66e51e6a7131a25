/*
 * Draws the statistics panel and runs the purchase of a level for its three upgradable rows. A "+"
 * fills the BuyStatistics dialog from the saved level of its row and leaves the row's name in the
 * static menuName. The Buy button then takes the stat from menuName and the price from the
 * dialog's text, so the dialog has to be filled before Buy can work. After a purchase the panel is
 * drawn again from the profile.
 */
#include "game/profile/PlayerStats.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/NumberText.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/DiveTables.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/Language.h"
#include "game/profile/ListParts.h"

namespace game {

DIVER_COMPONENT(PlayerStats);
DIVER_COMPONENT(PlayerStatsAdd);
DIVER_COMPONENT(StatsButtons);
DIVER_STATICS(PlayerStatsAdd);

std::string PlayerStatsAdd::menuName;

namespace {

constexpr const char* rows[] = {"Jump", "Rotation", "Grip"};

// The panel that holds the "+" rows: the parent of the row of a "+".
engine::Object& panelOfAdd(engine::Object& add) {
    return needParent(needParent(add));
}

std::string withoutCommas(std::string s) {
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// Paints only the filled segments and leaves the rest as they are, so a scale that may show a
// higher level must be faded first. A null band paints nothing.
void colourSegments(engine::Object& scale, int filled, const engine::Color32* band) {
    for (int i = 0; i < filled && i < PlayerStats::maxLevel; ++i)
        if (band) setImageColor(scale.child(static_cast<size_t>(i)), *band);
}

}  // namespace

// Any name other than the first two falls through to grip, even an empty one, which is why the Buy
// step rejects an empty menuName beforehand.
Profile::Stat statOf(const std::string& row) {
    if (row == "Jump") return Profile::Stat::jumpPower;
    if (row == "Rotation") return Profile::Stat::rotationSpeed;
    return Profile::Stat::gripSpeed;
}

// Below 1000 in size the shortest exact text is kept, so 12.5 stays "12.5"; from 1000 on the value
// becomes an int and loses its fraction.
std::string PlayerStats::convertNumb(float value) {
    if (value < 1000.0f && value > -1000.0f) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    }
    return numberText(engine::saturatingInt(value));
}

// One colour serves the whole filled part: at level 3 three segments are red, at level 4 all four
// are orange. Levels outside 1 to 12 have no colour.
const engine::Color32* PlayerStats::bandColor(int level) const {
    if (level < 1) return nullptr;
    if (level <= 3) return &redColor.value;
    if (level <= 6) return &orangeColor.value;
    if (level <= 9) return &yellowColor.value;
    if (level <= 12) return &greenColor.value;
    return nullptr;
}

void PlayerStats::onLoadPlayerStats() {
    engine::Prefs& prefs = engine::Prefs::instance();
    const Profile profile(prefs);
    const std::pair<const char*, int> totals[] = {{"Stars", profile.stars()},
                                                  {"Highscore", profile.highscore()},
                                                  {"Entry", profile.entries()}};
    for (const auto& [row, total] : totals)
        setTextPair(need(object(), std::string(row) + "/Text"), withoutCommas(numberText(total)));
    setTextPair(need(object(), "Flips/Text"), withoutCommas(convertNumb(profile.flips())));
    for (const char* name : rows) {
        engine::Object& row = need(object(), name);
        // The level the dive reads: a stored value outside 1 to 12 counts as 1.
        const int level = DiveTables::checkedLevel(Profile(prefs).stat(statOf(name)));
        engine::Object& scale = need(row, "Scale");
        setTextPair(need(scale, "Number"), std::to_string(level) + "/12");
        colourSegments(scale, level, bandColor(level));
        // At the top level the "+" becomes a tick and stops taking clicks, so the dialog can't be
        // opened from it.
        if (level >= maxLevel) {
            engine::Object& add = need(row, "Add");
            if (auto* rect = add.getComponent<engine::RectTransform>())
                rect->sizeDelta = tickSize.value;
            auto& image = needComponent<engine::Image>(add);
            image.raycastTarget = false;
            image.sprite = tickSprite;
        }
    }
}

void PlayerStatsAdd::onAction() {
    playClick(0.8f, 1.1f);
    loadStatistics();
}

void PlayerStatsAdd::updateLanguage() {
    engine::Object& panel = panelOfAdd(object());
    engine::Object& subtitle = need(panel, "BuyStatistics/Placeholder/Subtitle");
    if (const std::string* q = menuTextNow("upgradeQuestion")) setTextPair(subtitle, *q);
}

void PlayerStatsAdd::loadStatistics() {
    engine::Object& row = needParent(object());
    engine::Object& panel = needParent(row);
    auto& stats = needComponent<PlayerStats>(panel);
    engine::Object& dialog = need(panel, "BuyStatistics");
    engine::Object& place = need(dialog, "Placeholder");
    setTextPair(need(place, "Title"), need<engine::Text>(row, "Text").text);
    engine::Object& scale = need(place, "Scale");
    // The dialog is shared by all rows, so colours and animation left by the row opened before are
    // cleared first.
    for (int i = 0; i < PlayerStats::maxLevel; ++i) {
        engine::Object& seg = *scale.child(static_cast<size_t>(i));
        setImageColor(&seg, stats.fadedColor.value);
        if (auto* a = seg.getComponent<engine::Animator>()) a->setEnabled(false);
    }
    // Puts the bare question back before the level is appended; otherwise the text of an earlier
    // opening would grow with each click.
    updateLanguage();
    const int level = DiveTables::checkedLevel(Profile().stat(statOf(row.name())));
    setTextPair(need(scale, "Number"), std::to_string(level + 1) + "/12");
    engine::Object& subtitle = need(place, "Subtitle");
    const std::string question = needComponent<engine::Text>(subtitle).text;
    setTextPair(subtitle, question + " " + std::to_string(level + 1) + "?");
    // Tells the Buy button which stat the open dialog is about.
    menuName = row.name();
    colourSegments(scale, level, stats.bandColor(level));
    // The price grows with the current level: with 500 per level, going from 3 to 4 costs 1500.
    // The product is a double and is clamped to int afterwards. It is written as plain digits
    // because parseMoney refuses separators when Buy reads it back.
    const double price = static_cast<double>(stats.pricePerLevel.value) * level;
    setTextPair(need(place, "Coins"), std::to_string(engine::saturatingInt(price)));
    if (level <= 11) {
        // Segments count from 0, so the index equal to the level is the first unfilled one: at
        // level 4 child 4, the fifth segment, turns white and animates. Level 12 has no such
        // child.
        engine::Object& next = *scale.child(static_cast<size_t>(level));
        setImageColor(&next, opaqueWhite);
        if (auto* a = next.getComponent<engine::Animator>()) a->setEnabled(true);
    }
    dialog.setActive(true);
}

void StatsButtons::onAction() {
    engine::Object& place = needParent(object());
    engine::Object& dialog = needParent(place);
    if (object().name() == "Cancel") {
        playClick(0.5f, 0.7f);
        dialog.setActive(false);
        return;
    }
    if (object().name() != "Buy") return;
    // The price is the one the dialog shows; a text that is not a whole number buys nothing.
    const auto price = parseMoney(need<engine::Text>(place, "Coins").text);
    engine::Prefs& prefs = engine::Prefs::instance();
    if (!price || *price <= 0 || PlayerStatsAdd::menuName.empty()) return;
    const Profile::Stat stat = statOf(PlayerStatsAdd::menuName);
    // The level is read afresh from the profile, and every check comes before the sound, the
    // charge and the raise, so a refused purchase changes nothing.
    const int level = DiveTables::checkedLevel(Profile(prefs).stat(stat));
    if (level >= PlayerStats::maxLevel) return;
    if (Profile(prefs).coins() < *price) return;
    playPurchaseSound(audioOBJ);
    statsLoaderOf(object()).addCoins(-*price);
    Profile(prefs).setStat(stat, level + 1);
    engine::Object& panel = needParent(dialog);
    // Redraws the whole row, since a new level can change the colour of all its segments or turn
    // the "+" into the tick.
    needComponent<PlayerStats>(panel).onLoadPlayerStats();
    dialog.setActive(false);
}

}  // namespace game
