#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuButtons.h"
#include "tests/support/TouchFixture.h"

namespace menutest {

// The real "Menu" scene on an in-memory store; paths are below "Canvas".
class MenuFixture : public test::TouchFixture {
  protected:
    // Writes the keys, then loads the menu with the graphics question answered unless asked.
    void openMenu(const std::map<std::string, int>& keys = {}, bool answered = true) {
        if (answered) prefs().setInt("GraphicsQuestion", 1);
        for (auto& [k, v] : keys) prefs().setInt(k, v);
        load("Menu");
    }

    engine::Object& at(const std::string& path) override {
        engine::Object* o = engine().find("Canvas/" + path);
        if (!o) throw std::runtime_error("no Canvas/" + path + " in the menu");
        return *o;
    }
    std::string text(const std::string& path) {
        return at(path).getComponent<engine::Text>()->text;
    }
    std::string sprite(const std::string& path) {
        return at(path).getComponent<engine::Image>()->sprite;
    }
    engine::Color32 colour(const std::string& path) {
        return at(path).getComponent<engine::Image>()->color;
    }

    static std::string list(const std::string& map) { return "MapMenu/Label/" + map + "Label"; }
    static std::string tile(const std::string& map, const std::string& scene) {
        return list(map) + "/ScrollRect/Content/" + scene;
    }
    static std::string panel(const std::string& map) { return list(map) + "/PlayLabel"; }

    // Main menu, the map button, then map tile n (1 to 6).
    void openMap(int n) {
        tap("MapButton");
        tapInList("MapMenu/Label/MapLabel/ScrollRect/Content/Map (" + std::to_string(n) + ")");
    }
    // Scrolls the tile's list so the tile is in view, then taps it.
    void tapInList(const std::string& path) {
        engine::Object& t = at(path);
        auto& content = *t.parent()->getComponent<engine::RectTransform>();
        const float y = -t.getComponent<engine::RectTransform>()->anchoredPosition.y;
        content.anchoredPosition.y = std::max(0.0f, y - 300.0f);
        tap(path);
    }
    void tapTile(const std::string& map, const std::string& scene) { tapInList(tile(map, scene)); }
    // Frames until the active scene is not "Menu", at most n.
    void waitForLoad(int n = 90) {
        for (int f = 0; f < n && engine().activeSceneName() == "Menu"; ++f) frame();
    }

    // The one-shot sounds now playing under the sound object, by clip name.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        if (engine::Object* audio = engine().find("Audio"))
            for (auto& c : audio->children())
                if (auto* s = c->getComponent<engine::AudioSource>()) out.push_back(s->clip.name());
        return out;
    }
};

}  // namespace menutest
