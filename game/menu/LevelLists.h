#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The record of one level tile; all of it is data.
class LevelStats : public engine::Component {
  public:
    std::string levelName;
    int starMin = 0;
    std::string levelSprite;
    std::string levelSprite2;
    std::vector<std::string> starsEnglish, starsPortuguese, starsSpanish, starsItalian, starsFrench,
        starsGerman;

    // The goal texts of language 0..5.
    const std::vector<std::string>& starsIn(size_t language) const;

    // The tile's colours as it was built, which the open look puts back.
    struct Look {
        engine::Color32 tile, shade, label, lock;
    };
    bool lookTaken = false;
    Look restLook;

    template <class T>
    static void describeStats(engine::TypeBuilder<T>& t) {
        t.field("levelName", &LevelStats::levelName)
            .field("starMin", &LevelStats::starMin, 0, 100000)
            .field("levelSprite", &LevelStats::levelSprite)
            .field("levelSprite2", &LevelStats::levelSprite2)
            .field("starsEnglish", &LevelStats::starsEnglish)
            .field("starsPortuguese", &LevelStats::starsPortuguese)
            .field("starsSpanish", &LevelStats::starsSpanish)
            .field("starsItalian", &LevelStats::starsItalian)
            .field("starsFrench", &LevelStats::starsFrench)
            .field("starsGerman", &LevelStats::starsGerman);
    }
};

// One map's level list: draws every tile locked or open and the map's totals. The six maps are
// twins that differ by the map word; "Garden" has no player-level test and numbers its tiles from
// 0, its first tile standing for the tutorial.
class LevelListLoader : public engine::Component {
  public:
    int startCounter = 0;
    int maxScore = 0;
    // The player level every level of the map needs; not used by "Garden".
    int minLevel = 0;

    void awake() override;
    void draw();

    virtual std::string_view mapWord() const = 0;
    bool isGarden() const { return mapWord() == "Garden"; }
    // The number the level's keys carry for tile index t.
    int levelNumber(size_t t) const { return static_cast<int>(isGarden() ? t : t + 1); }
    // The map word followed by the level number, as the level's keys start.
    std::string prefix(int level) const;
    bool unlocked(size_t t, const LevelStats& stats) const;
    // Counts below 1,000 in their shortest decimal form, larger ones as the whole part's
    // compact number text.
    static std::string convertNumb(float coins);

    template <class T>
    static void describeLoader(engine::TypeBuilder<T>& t, bool withMinLevel) {
        if (withMinLevel) t.field("minLevel", &LevelListLoader::minLevel, 0, 10000);
    }
};

// The tiles' parent "Content": its click handler opens the level panel for a tile.
class LevelButtons : public engine::Component {
  public:
    engine::Handle<engine::Object> audioOBJ;
    std::string star, star2, playGray, playGreen;
    std::string levelPrefName;
    // The goal texts the panel showed last.
    std::vector<std::string> starsString;

    // The click of a tile, bound in the scene to the map's handler.
    void onTileClick(engine::Object& tile);

    template <class T>
    static void describeButtons(engine::TypeBuilder<T>& t) {
        t.optionalField("audioOBJ", &LevelButtons::audioOBJ)
            .field("star", &LevelButtons::star)
            .field("star2", &LevelButtons::star2)
            .field("playGray", &LevelButtons::playGray)
            .field("playGreen", &LevelButtons::playGreen)
            .field("levelPrefName", &LevelButtons::levelPrefName);
    }

  private:
    struct Click;
    // The play button: open, or closed with the reason (the player level or the stars).
    void showPlay(const Click& c);
    void showLockReason(const Click& c);
    void showTitle(const Click& c);
    // The goal rows with their earned stars; returns how many are earned.
    int showGoals(const Click& c);
    // The earned-stars count and the best score.
    void showRecords(const Click& c, int earned);

    // The title text before and after the tile's label was added at the last click.
    std::string titleBase_, lastTitle_;
};

// Whether a tile's image colour reads as open: opaque white.
bool tileOpen(const engine::Object& tile);

#define DIVER_MAP_FAMILY(Map, Draw, Click, HasMinLevel)                                \
    class Map##Stats : public LevelStats {                                             \
      public:                                                                          \
        static void describe(engine::TypeBuilder<Map##Stats>& t) { describeStats(t); } \
    };                                                                                 \
    class Map##Loader : public LevelListLoader {                                       \
      public:                                                                          \
        std::string_view mapWord() const override { return #Map; }                     \
        void Draw() { draw(); }                                                        \
        static void describe(engine::TypeBuilder<Map##Loader>& t) {                    \
            describeLoader(t, HasMinLevel);                                            \
            t.method(#Draw, &Map##Loader::Draw);                                       \
        }                                                                              \
    };                                                                                 \
    class Map##Button : public LevelButtons {                                          \
      public:                                                                          \
        void Click(engine::Object& obj) { onTileClick(obj); }                          \
        static void describe(engine::TypeBuilder<Map##Button>& t) {                    \
            describeButtons(t);                                                        \
            t.method(#Click, &Map##Button::Click);                                     \
        }                                                                              \
    }

DIVER_MAP_FAMILY(Garden, onLoadGarden, OnGardenClick, false);
DIVER_MAP_FAMILY(Harbour, onLoadHarbour, OnHarbourClick, true);
DIVER_MAP_FAMILY(Cliffs, onLoadClifs, OnCliffsClick, true);
DIVER_MAP_FAMILY(City, onLoadCity, OnCityClick, true);
DIVER_MAP_FAMILY(Western, onLoadWestern, OnWesternClick, true);
DIVER_MAP_FAMILY(Ice, onLoadIce, OnIceClick, true);

#undef DIVER_MAP_FAMILY

}  // namespace game
