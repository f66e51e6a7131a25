// The level panel: a tap on a level tile shows the level's goals, earned stars, best score and
// lock reason, and keeps the choice that Play and the next menu start use.
#include "engine/prefs/Prefs.h"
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
constexpr float cancelY[] = {-1362.0f, -1530.0f, -1714.0f, -1873.0f, -2025.0f};

void moveTo(engine::Object& obj, float y) {
    needComponent<engine::RectTransform>(obj).anchoredPosition = {0.0f, y};
}

}  // namespace

void LevelButtons::onTileClick(engine::Object& tile) {
    engine::Prefs& prefs = engine::Prefs::instance();
    engine::Object& scroll = needParent(object());
    engine::Object& list = needParent(scroll);
    auto& loader = needComponent<LevelListLoader>(list);
    const auto& stats = needComponent<LevelStats>(tile);
    const std::string word(loader.mapWord());
    const size_t index = tile.siblingIndex();
    const int n = loader.levelNumber(index);
    const bool tutorialTile = loader.isGarden() && index == 0;
    const auto lang = currentLanguage();

    resetTile(tile);
    setScrolling(scroll, false);
    scroll.setActive(false);
    engine::Object& panel = need(list, "PlayLabel");
    panel.setActive(true);
    PlayButtons::loadScene = stats.levelName;

    engine::Object& play = need(panel, "Play");
    auto& playImage = needComponent<engine::Image>(play);
    auto& icon = need<engine::Image>(list, "Title/LabelIcon/Icon");
    if (tileOpen(tile)) {
        playImage.sprite = playGreen;
        playImage.raycastTarget = true;
        need(play, "Text").setActive(true);
        need(play, "Text (1)").setActive(true);
        need(play, "Star").setActive(false);
        // A list that opened a tile during the visit may have shown the level reason.
        need(play, "Level").setActive(false);
        if (!stats.levelSprite.empty()) icon.sprite = stats.levelSprite;
    } else {
        playImage.sprite = playGray;
        playImage.raycastTarget = false;
        need(play, "Text").setActive(false);
        need(play, "Text (1)").setActive(false);
        engine::Object& starObj = need(play, "Star");
        starObj.setActive(true);
        if (!loader.isGarden() && Profile(prefs).level() < loader.minLevel) {
            engine::Object& level = need(play, "Level");
            level.setActive(true);
            starObj.setActive(false);
            if (const std::string* w = menuTextNow("levelWord"))
                need<engine::Text>(level, "Text").text = *w + std::to_string(loader.minLevel);
        } else {
            if (!loader.isGarden()) need(play, "Level").setActive(false);
            auto& starImage = needComponent<engine::Image>(starObj);
            auto& starText = need<engine::Text>(starObj, "Text");
            if (Profile(prefs).levelDone(word + std::to_string(n - 1)) != 0) {
                starImage.setEnabled(true);
                starText.text = std::to_string(Profile(prefs).mapStars(word)) + "/" +
                                std::to_string(stats.starMin);
            } else {
                starImage.setEnabled(false);
                if (const std::string* t = menuTextNow("previousLevel")) starText.text = *t;
            }
        }
        if (!stats.levelSprite2.empty()) icon.sprite = stats.levelSprite2;
    }

    engine::Object& titleText = need(list, "Title/Subtitle/Text");
    const std::string label = need<engine::Text>(tile, "Black/Text").text;
    auto& title = needComponent<engine::Text>(titleText);
    if (tutorialTile) {
        title.text = label;
    } else {
        needComponent<LanguageManager>(titleText).updateLanguage();
        // Without a language the text stays as the last click left it: start from its base.
        if (title.text == lastTitle_) title.text = titleBase_;
        titleBase_ = title.text;
        title.text += " " + label;
        lastTitle_ = title.text;
    }

    if (lang) {
        starsString = stats.starsIn(*lang);
        PlayButtons::stars = starsString;
    }
    const size_t count = starsString.size();
    engine::Object& rows = need(panel, "Stars");
    int earned = 0;
    for (size_t j = 0; j < rows.childCount(); ++j) {
        engine::Object& row = *rows.child(j);
        if (j >= count) {
            row.setActive(false);
            continue;
        }
        const bool got = Profile(prefs).star(word + std::to_string(n), static_cast<int>(j)) != 0;
        if (got) ++earned;
        need<engine::Image>(row, "Star").sprite = got ? star : star2;
        row.setActive(true);
        need<engine::Text>(row, "Text").text = starsString[j];
    }
    if (count >= 1 && count <= 5) {
        moveTo(play, playY[count - 1]);
        moveTo(need(panel, "Cancel"), cancelY[count - 1]);
    }

    need(list, "Entry").setActive(false);
    need(list, "Flips").setActive(false);
    need<engine::Text>(list, "Stars/Text").text =
        std::to_string(earned) + "/" + std::to_string(count);
    engine::Object& best = need(list, "Highscore");
    if (tutorialTile)
        best.setActive(false);
    else
        need<engine::Text>(best, "Text").text = LevelListLoader::convertNumb(
            static_cast<float>(Profile(prefs).levelHighscore(word + std::to_string(n))));

    MenuReturn::mapOpen = word;
    MenuReturn::mapY = needComponent<engine::RectTransform>(object()).anchoredPosition.y;
    MenuReturn::map2Y = need<engine::RectTransform>(needParent(list), "MapLabel/ScrollRect/Content")
                            .anchoredPosition.y;
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

}  // namespace game
