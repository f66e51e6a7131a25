/*
 * Runs the map menu: greys the maps the player's level doesn't reach, opens a map's level list on
 * a tap, and steps back on the back key. The map list and the level lists hang under one label,
 * and a tap hides the first and shows one of the others. The face of the menu's back button
 * records which is showing, so a switch between them has to set it; MenuButtons reads it to choose
 * between stepping back and closing.
 */
#include "game/menu/MapsButton.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/LevelLists.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/MenuLookup.h"

namespace game {

DIVER_COMPONENT(MapsButton);
DIVER_COMPONENT(MapStats);
DIVER_COMPONENT(MapLoader);
DIVER_COMPONENT(MapsBack);

void MapsButton::describe(engine::TypeBuilder<MapsButton>& t) {
    t.optionalField("audioOBJ", &MapsButton::audioOBJ)
        .field("backSprite", &MapsButton::backSprite)
        .field("closeSprite", &MapsButton::closeSprite)
        .method("OnMapsClick", &MapsButton::OnMapsClick);
}

void MapStats::describe(engine::TypeBuilder<MapStats>& t) {
    t.field("minLevel", &MapStats::minLevel, 0, 10000)
        .field("normalLevel", &MapStats::normalLevel)
        .field("grayLevel", &MapStats::grayLevel);
}

void MapLoader::describe(engine::TypeBuilder<MapLoader>& t) {
    t.method("onLoadMaps", &MapLoader::onLoadMaps);
}

void MapsBack::describe(engine::TypeBuilder<MapsBack>& t) {
    t.optionalField("audioOBJ", &MapsBack::audioOBJ);
}

namespace {

// Tints the face, icon, label and label back with one alpha; the back stays black and the rest
// white.
void setLook(engine::Object& tile, uint8_t alpha, const std::string& icon) {
    needComponent<engine::Image>(tile).color = {255, 255, 255, alpha};
    auto& iconImage = need<engine::Image>(tile, "Icon/Icon");
    iconImage.color = {255, 255, 255, alpha};
    iconImage.sprite = icon;
    need<engine::Text>(tile, "Black/Text").color = {255, 255, 255, alpha};
    need<engine::Image>(tile, "Black/Black").color = {0, 0, 0, alpha};
}

}  // namespace

void MapLoader::awake() {
    onLoadMaps();
}

// Sets one look or the other on each tile it visits, so it can be called again after the player's
// level changes.
void MapLoader::onLoadMaps() {
    // With 8 children the loop visits 1 to 5. Writing the bound as i + 2 keeps the unsigned count
    // from wrapping when there are fewer than 2 children.
    engine::Object& content = need(object(), "ScrollRect/Content");
    // The first tile and the last two children are not greyed.
    for (size_t i = 1; i + 2 < content.childCount(); ++i) {
        engine::Object& tile = *content.child(i);
        const auto& stats = needComponent<MapStats>(tile);
        if (Profile().level() < stats.minLevel)
            setLook(tile, 100, stats.grayLevel);
        else
            setLook(tile, 255, stats.normalLevel);
    }
}

void MapsButton::OnMapsClick(engine::Object& obj) {
    // Position i here, in suffixes and in mapWords means the same map, so the three must keep one
    // order, and mapWords can't outgrow these 6 entries.
    static constexpr const char* tiles[] = {"Map (1)", "Map (2)", "Map (3)",
                                            "Map (4)", "Map (5)", "Map (6)"};
    static constexpr const char* suffixes[] = {"", "/10", "/20", "/30", "/40", "/50"};
    // The size stands for no match: a tap with another object then only plays the click.
    size_t map = mapWords.size();
    for (size_t i = 0; i < mapWords.size(); ++i)
        if (obj.name() == tiles[i]) map = i;
    if (map < mapWords.size()) {
        resetTile(obj);
        // "Content", "ScrollRect", "MapLabel", then the map menu's "Label".
        engine::Object& scroll = needParent(object());
        engine::Object& mapList = needParent(scroll);
        engine::Object& label = needParent(mapList);
        setScrolling(scroll, false);
        mapList.setActive(false);
        engine::Object& list = need(label, std::string(mapWords[map]) + "Label");
        if (map > 0) {
            engine::Object& minLabel = need(list, "Title/MinLevel");
            const int level = Profile().level();
            // The comparison uses the tile's minLevel but the text uses suffixes, so change the
            // two together. A locked "Map (3)" at player level 7 reads "07/20".
            if (level < needComponent<MapStats>(obj).minLevel) {
                minLabel.setActive(true);
                char digits[16];
                std::snprintf(digits, sizeof digits, "%02d", level);
                need<engine::Text>(minLabel, "Text").text = digits + std::string(suffixes[map]);
            } else {
                minLabel.setActive(false);
            }
        }
        // Drawn before it is switched on, so the list appears with its tiles up to date.
        needComponent<LevelListLoader>(list).draw();
        list.setActive(true);
        need<LanguageManager>(list, "Title/Subtitle/Text").updateLanguage();
        if (map > 0)
            need<engine::Image>(list, "Title/LabelIcon/Icon").sprite =
                need<engine::Image>(obj, "Icon/Icon").sprite;
        engine::Object& mapMenu = needParent(label);
        need<engine::Image>(mapMenu, "BackButton").sprite = backSprite;
    }
    playRandomClick(audioOBJ, 0.8f, 1.1f);
}

void MapsBack::update() {
    if (!backKeyPressed() || !object().activeInHierarchy()) return;
    engine::Object& mapList = need(object(), "Label/MapLabel");
    // With the map list out of view a level list or its panel is open, so the key takes one step
    // back instead of closing the menu.
    if (mapList.activeInHierarchy())
        object().setActive(false);
    else
        need<MenuButtons>(object(), "BackButton").onBackLevelLabel();
    playRandomClick(audioOBJ, 0.5f, 0.7f);
}

}  // namespace game
