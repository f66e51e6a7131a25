#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The map list's content: a tap on a map tile opens that map's level list.
class MapsButton : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    // The map menu back button's faces: back to the map list, and close the map menu.
    std::string backSprite;
    std::string closeSprite;

    // The click of a map tile, bound in the scene.
    void OnMapsClick(engine::Object& obj);

    static void describe(engine::TypeBuilder<MapsButton>& t);
};

// One map tile's data.
class MapStats : public engine::Component {
  public:
    int minLevel = 0;
    std::string normalLevel;
    std::string grayLevel;

    static void describe(engine::TypeBuilder<MapStats>& t);
};

// The map list "MapLabel": greys the maps above the player level.
class MapLoader : public engine::Component {
  public:
    void awake() override;
    void onLoadMaps();

    static void describe(engine::TypeBuilder<MapLoader>& t);
};

// The map menu's back key.
class MapsBack : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;

    void update() override;

    static void describe(engine::TypeBuilder<MapsBack>& t);
};

}  // namespace game
