// The level panel: a tap on a level tile shows the level's goals, earned stars, best score and
// lock reason, and keeps the choice that Play and the next menu start use.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/MenuReturn.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/LevelLists.h"
#include "game/menu/MenuLookup.h"
#include "game/menu/PlayButtons.h"

namespace game {

namespace {

// Play and Cancel by goal count, 1 to 5.
constexpr float playY[] = {-1152.0f, -1320.0f, -1504.0f, -1663.0f, -1814.0f};
// The index is the goal count less one: with 3 goals Play sits at -1504 and Cancel at -1714. Both
// tables need the same length, since showGoals checks one bound for the two.
constexpr float cancelY[] = {-1362.0f, -1530.0f, -1714.0f, -1873.0f, -2025.0f};

void moveTo(engine::Object& obj, float y) {
    needComponent<engine::RectTransform>(obj).anchoredPosition = {0.0f, y};
}

}  // namespace

// What one tile click works on.
struct LevelButtons::Click {
    // The references are borrowed from the scene and a Click lives only while onTileClick runs, so
    // don't store one.
    engine::Object& tile;
    engine::Object& list;
    engine::Object& panel;
    engine::Object& play;
    LevelListLoader& loader;
    const LevelStats& stats;
    std::string word;  // the map's
    int n;             // the level's number in its map
    // Only the garden's first tile: its title is the bare label and it shows no best score.
    bool tutorialTile;
};

// Swaps the level list for the panel and fills it. The parents are walked up from this object:
// first the scroll view, then the map's list, whose loader tells the map's word and the level
// number.
void LevelButtons::onTileClick(engine::Object& tile) {
    engine::Object& scroll = needParent(object());
    engine::Object& list = needParent(scroll);
    auto& loader = needComponent<LevelListLoader>(list);
    const auto& stats = needComponent<LevelStats>(tile);
    // The tile's place among its siblings picks the level number, so reordering tiles changes
    // which number a tap stands for.
    const size_t index = tile.siblingIndex();
    const auto lang = currentLanguage();

    resetTile(tile);
    setScrolling(scroll, false);
    scroll.setActive(false);
    engine::Object& panel = need(list, "PlayLabel");
    panel.setActive(true);
    // Set for a locked tile too; showPlay then turns off raycasts on Play's image.
    PlayButtons::loadScene = stats.levelName;

    const Click c{tile,
                  list,
                  panel,
                  need(panel, "Play"),
                  loader,
                  stats,
                  std::string(loader.mapWord()),
                  loader.levelNumber(index),
                  loader.isGarden() && index == 0};
    showPlay(c);
    showTitle(c);
    // Has to run before showGoals, which takes the number of goals from starsString. Without a
    // language the strings of the previous tap stay.
    if (lang) {
        starsString = stats.starsIn(*lang);
        PlayButtons::stars = starsString;
    }
    const int earned = showGoals(c);
    showRecords(c, earned);
    MenuReturn::mapOpen = c.word;
    // Two scroll offsets are kept: this list's content, then the content of the map list under the
    // same parent.
    MenuReturn::mapY = needComponent<engine::RectTransform>(object()).anchoredPosition.y;
    MenuReturn::map2Y = need<engine::RectTransform>(needParent(list), "MapLabel/ScrollRect/Content")
                            .anchoredPosition.y;
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

void LevelButtons::showPlay(const Click& c) {
    auto& playImage = needComponent<engine::Image>(c.play);
    auto& icon = need<engine::Image>(c.list, "Title/LabelIcon/Icon");
    if (tileOpen(c.tile)) {
        playImage.sprite = playGreen;
        playImage.raycastTarget = true;
        need(c.play, "Text").setActive(true);
        need(c.play, "Text (1)").setActive(true);
        need(c.play, "Star").setActive(false);
        // A list that opened a tile during the visit may have shown the level reason.
        need(c.play, "Level").setActive(false);
        if (!c.stats.levelSprite.empty()) icon.sprite = c.stats.levelSprite;
        return;
    }
    playImage.sprite = playGray;
    playImage.raycastTarget = false;
    need(c.play, "Text").setActive(false);
    need(c.play, "Text (1)").setActive(false);
    showLockReason(c);
    if (!c.stats.levelSprite2.empty()) icon.sprite = c.stats.levelSprite2;
}

// Picks one of three reasons, in this order: player level too low, too few stars, previous level
// not done. The garden skips the first.
void LevelButtons::showLockReason(const Click& c) {
    engine::Object& starObj = need(c.play, "Star");
    starObj.setActive(true);
    const Profile profile;
    if (!c.loader.isGarden() && profile.level() < c.loader.minLevel) {
        engine::Object& level = need(c.play, "Level");
        level.setActive(true);
        starObj.setActive(false);
        if (const std::string* w = menuTextNow("levelWord"))
            need<engine::Text>(level, "Text").text = *w + std::to_string(c.loader.minLevel);
        return;
    }
    if (!c.loader.isGarden()) need(c.play, "Level").setActive(false);
    auto& starImage = needComponent<engine::Image>(starObj);
    auto& starText = need<engine::Text>(starObj, "Text");
    // For level 4 this asks about level 3. If that one is done, the text reads like "7/12", the
    // stars held in the map over starMin; otherwise the star image goes and the text names the
    // previous level as the reason.
    if (profile.levelDone(c.word + std::to_string(c.n - 1)) != 0) {
        starImage.setEnabled(true);
        starText.text =
            std::to_string(profile.mapStars(c.word)) + "/" + std::to_string(c.stats.starMin);
    } else {
        starImage.setEnabled(false);
        if (const std::string* t = menuTextNow("previousLevel")) starText.text = *t;
    }
}

// With a base of "Forest", taps on 3 and then 4 without a language give "Forest 3" and then
// "Forest 4". Without the comparison to lastTitle_ the second would read "Forest 3 4".
void LevelButtons::showTitle(const Click& c) {
    engine::Object& titleText = need(c.list, "Title/Subtitle/Text");
    const std::string label = need<engine::Text>(c.tile, "Black/Text").text;
    auto& title = needComponent<engine::Text>(titleText);
    if (c.tutorialTile) {
        title.text = label;
        return;
    }
    needComponent<LanguageManager>(titleText).updateLanguage();
    // Without a language the text stays as the last click left it: start from its base.
    if (title.text == lastTitle_) title.text = titleBase_;
    titleBase_ = title.text;
    title.text += " " + label;
    lastTitle_ = title.text;
}

// Returns how many of the shown goals are earned. Rows past the goal count are hidden, and goals
// past the row count are neither shown nor counted.
int LevelButtons::showGoals(const Click& c) {
    const size_t count = starsString.size();
    engine::Object& rows = need(c.panel, "Stars");
    int earned = 0;
    for (size_t j = 0; j < rows.childCount(); ++j) {
        engine::Object& row = *rows.child(j);
        if (j >= count) {
            row.setActive(false);
            continue;
        }
        const bool got = Profile().star(c.word + std::to_string(c.n), static_cast<int>(j)) != 0;
        if (got) ++earned;
        need<engine::Image>(row, "Star").sprite = got ? star : star2;
        row.setActive(true);
        need<engine::Text>(row, "Text").text = starsString[j];
    }
    // Keeps the table index within 0 to 4; with no goals or more than 5 the buttons stay where
    // they were.
    if (count >= 1 && count <= 5) {
        moveTo(c.play, playY[count - 1]);
        moveTo(need(c.panel, "Cancel"), cancelY[count - 1]);
    }
    return earned;
}

void LevelButtons::showRecords(const Click& c, int earned) {
    need(c.list, "Entry").setActive(false);
    need(c.list, "Flips").setActive(false);
    need<engine::Text>(c.list, "Stars/Text").text =
        std::to_string(earned) + "/" + std::to_string(starsString.size());
    engine::Object& best = need(c.list, "Highscore");
    if (c.tutorialTile)
        best.setActive(false);
    else
        need<engine::Text>(best, "Text").text = LevelListLoader::convertNumb(
            static_cast<float>(Profile().levelHighscore(c.word + std::to_string(c.n))));
}

}  // namespace game
