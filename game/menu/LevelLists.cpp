/*
 * Draws a map's level tiles as locked or open with their earned stars, fills in the map's totals,
 * and checks the menu's tiles against the existing scenes. draw goes through the children of the
 * list's content, asks unlocked about each one, and paints the result. The colours are state as
 * well as looks, since tileOpen reads a tile's image colour to tell whether it is open. For that
 * reason each tile's built colours are saved before the first repaint and put back when it opens.
 */
#include "game/menu/LevelLists.h"

#include <charconv>
#include <cmath>

#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"

namespace game {

DIVER_COMPONENT(GardenStats);
DIVER_COMPONENT(HarbourStats);
DIVER_COMPONENT(CliffsStats);
DIVER_COMPONENT(CityStats);
DIVER_COMPONENT(WesternStats);
DIVER_COMPONENT(IceStats);
DIVER_COMPONENT(GardenLoader);
DIVER_COMPONENT(HarbourLoader);
DIVER_COMPONENT(CliffsLoader);
DIVER_COMPONENT(CityLoader);
DIVER_COMPONENT(WesternLoader);
DIVER_COMPONENT(IceLoader);
DIVER_COMPONENT(GardenButton);
DIVER_COMPONENT(HarbourButton);
DIVER_COMPONENT(CliffsButton);
DIVER_COMPONENT(CityButton);
DIVER_COMPONENT(WesternButton);
DIVER_COMPONENT(IceButton);

namespace {
// tileOpen compares with exactly this value. The lower alpha of lockedWhite is what makes a tile
// read as closed, so the two must stay different.
constexpr engine::Color32 openWhite{255, 255, 255, 255};
constexpr engine::Color32 lockedWhite{255, 255, 255, 100};
constexpr engine::Color32 lockedBlack{0, 0, 0, 100};

// An empty path means the tile itself. The pointer leads into the component, so writing through it
// recolours the object; an Image is preferred to a Text, and nullptr means the object is absent or
// has neither.
engine::Color32* colourOf(engine::Object& tile, const char* path) {
    engine::Object* o = *path ? tile.find(path) : &tile;
    if (!o) return nullptr;
    if (auto* image = o->getComponent<engine::Image>()) return &image->color;
    if (auto* text = o->getComponent<engine::Text>()) return &text->color;
    return nullptr;
}

void setColour(engine::Object& tile, const char* path, engine::Color32 c) {
    if (engine::Color32* colour = colourOf(tile, path)) *colour = c;
}

// Has to run before the tile is first painted. The flag stops later draws from saving the dimmed
// colours of a locked tile as its own, which would leave it looking locked after it opens.
void takeLook(engine::Object& tile, LevelStats& stats) {
    if (stats.lookTaken) return;
    stats.lookTaken = true;
    auto get = [&](const char* path) {
        engine::Color32* c = colourOf(tile, path);
        // A part the tile lacks is noted as white, which has no effect later because setColour
        // skips missing parts.
        return c ? *c : openWhite;
    };
    stats.restLook = {get(""), get("Black/Black"), get("Black/Text"), get("Lock")};
}

void setTotal(engine::Object& list, const char* name, const std::string& text) {
    engine::Object& total = need(list, name);
    total.setActive(true);
    need<engine::Text>(total, "Text").text = text;
}
}  // namespace

bool tileOpen(const engine::Object& tile) {
    const auto* image = tile.getComponent<engine::Image>();
    return image && image->color == openWhite;
}

const std::vector<std::string>& LevelStats::starsIn(size_t language) const {
    const std::vector<std::string>* all[] = {&starsEnglish, &starsPortuguese, &starsSpanish,
                                             &starsItalian, &starsFrench,     &starsGerman};
    // A language number above 5 falls back to the English list, so the index stays inside the
    // array.
    return *all[language < 6 ? language : 0];
}

void LevelListLoader::awake() {
    draw();
}

std::string LevelListLoader::prefix(int level) const {
    return std::string(mapWord()) + std::to_string(level);
}

// A tile opens only when the map's stars, the player level (not asked in "Garden") and the level
// before it all allow it.
bool LevelListLoader::unlocked(size_t t, const LevelStats& stats) const {
    engine::Prefs& prefs = engine::Prefs::instance();
    if (Profile(prefs).mapStars(mapWord()) < stats.starMin) return false;
    if (!isGarden() && Profile(prefs).level() < minLevel) return false;
    // The first tile has no level before it. For tile index 3, "Harbour" numbers the level 4 and
    // asks for "Harbour3", while "Garden" numbers it 3 and asks for "Garden2".
    if (t > 0 && Profile(prefs).levelDone(prefix(levelNumber(t) - 1)) != 1) return false;
    return true;
}

void LevelListLoader::draw() {
    engine::Prefs& prefs = engine::Prefs::instance();
    engine::Object& content = need(object(), "ScrollRect/Content");
    auto& buttons = needComponent<LevelButtons>(content);
    // draw can run again after awake through the map's bound method, so the count restarts;
    // otherwise the same stars would be added twice.
    startCounter = 0;
    for (size_t t = 0; t < content.childCount(); ++t) {
        engine::Object& tile = *content.child(t);
        // Looked up by the base type, so this one loop serves the records of all six maps.
        auto& stats = needComponent<LevelStats>(tile);
        takeLook(tile, stats);
        const int n = levelNumber(t);
        if (!unlocked(t, stats)) {
            setColour(tile, "", lockedWhite);
            setColour(tile, "Black/Black", lockedBlack);
            setColour(tile, "Black/Text", lockedWhite);
            setColour(tile, "Lock", lockedWhite);
        } else {
            // A tile that opens during the visit gets its own colours back, so it plays.
            setColour(tile, "", stats.restLook.tile);
            setColour(tile, "Black/Black", stats.restLook.shade);
            setColour(tile, "Black/Text", stats.restLook.label);
            setColour(tile, "Lock", stats.restLook.lock);
            engine::Object& stars = need(tile, "Stars");
            for (size_t j = 0; j < stars.childCount(); ++j) {
                // Star keys are numbered by child position, so reordering the children of "Stars"
                // would show the wrong ones as earned.
                const bool earned = Profile(prefs).star(prefix(n), static_cast<int>(j)) == 1;
                needComponent<engine::Image>(*stars.child(j)).sprite =
                    earned ? buttons.star : buttons.star2;
                if (earned) ++startCounter;
            }
            stars.setActive(true);
            if (engine::Object* lock = tile.find("Lock")) lock->setActive(false);
        }
        // Stands outside the branches, so a locked tile's stored score counts towards the map's
        // best too.
        maxScore = std::max(maxScore, Profile(prefs).levelHighscore(prefix(n)));
    }
    const std::string word(mapWord());
    setTotal(object(), "Stars", std::to_string(startCounter) + (isGarden() ? "/135" : "/160"));
    setTotal(object(), "Highscore", convertNumb(static_cast<float>(maxScore)));
    std::string flips = convertNumb(Profile(prefs).mapFlips(word));
    // Only the flips text has its commas turned into points; the other totals keep the text as
    // convertNumb returns it.
    for (char& c : flips)
        if (c == ',') c = '.';
    setTotal(object(), "Flips", flips);
    setTotal(object(), "Entry", convertNumb(static_cast<float>(Profile(prefs).mapEntries(word))));
}

std::string LevelListLoader::convertNumb(float coins) {
    // NaN is caught first because it compares false with everything: it would fail the test for
    // small counts and go on to the integer conversion.
    if (std::isnan(coins)) return "0";
    // Without a given format, to_chars writes the shortest text that reads back as the same float:
    // 12.5 gives "12.5" and 3 gives "3". From 1000 on the fraction is dropped.
    if (coins < 1000.0f) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, coins);
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
    // Whole parts beyond the int range show as the largest number text.
    return numberText(engine::saturatingInt(coins));
}

}  // namespace game

namespace game {

namespace {

// `diver validate`: every level tile of the menu is named after its scene and starts a scene
// there is.
const bool tilesChecked = engine::DataChecks::add(
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        if (!loader.hasScene("Menu")) return;
        // Declared outside the try block so that the tiles can be read after it. The scene is
        // built just for this check and freed when the check returns.
        std::unique_ptr<engine::Scene> menu;
        try {
            menu = loader.buildScene("Menu");
        } catch (const std::exception&) {
            return;  // its own problems are reported already
        }
        const std::string file = loader.dataDir() + "/scenes/Menu.json";
        for (auto& root : menu->roots())
            root->forEach([&](engine::Object& o) {
                auto* stats = o.getComponent<LevelStats>();
                if (!stats) return;
                // The name comes from the component's registered type, so a problem names the
                // map's own class, as in "HarbourStats.levelName".
                const std::string field =
                    engine::TypeRegistry::instance().infoOf(*stats)->name + ".levelName";
                // The two tests are independent, so one tile can be reported both for its name and
                // for a scene that does not exist.
                if (o.name() != stats->levelName)
                    problems.push_back({file, o.path(), field,
                                        "the tile is named \"" + o.name() + "\", not after \"" +
                                            stats->levelName + "\""});
                if (!loader.hasScene(stats->levelName))
                    problems.push_back(
                        {file, o.path(), field, "no scene \"" + stats->levelName + "\""});
            });
    });

}  // namespace

}  // namespace game
