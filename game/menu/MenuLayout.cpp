/*
 * Loads the menu's layout values from one JSON file and checks them. load() makes a Section per
 * top-level object; its readers either fill a field or add to a shared problem list, and done()
 * then reports the fields that were not asked for. A bad field doesn't throw on the spot, so one
 * run shows all such mistakes, and the layout is returned only if the list is still empty at the
 * end.
 */
#include "game/menu/MenuLayout.h"

#include <set>
#include <vector>

#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"
#include "game/menu/MenuData.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

// Places stay well inside the canvas' arithmetic; sizes are positive and small.
constexpr engine::NumberRange placeRange{-100000, 100000};
constexpr engine::NumberRange sizeRange{0, 100000};
constexpr engine::NumberRange columnRange{1, 100, true};
constexpr engine::NumberRange fontSize{1, 500, true};

// Every rect the generators place, by the name they ask for.
constexpr const char* rectNames[] = {
    "tile",      "tileFace",    "tileLabelBack",  "tileLabel",   "tileLock",    "tileStars",
    "tileStar",  "starsTotal",  "highscoreTotal", "flipsTotal",  "entryTotal",  "totalIcon",
    "totalText", "goalRow",     "goalRowStar",    "goalRowText", "play",        "playText",
    "playGoals", "playStar",    "playStarText",   "playLevel",   "cancel",      "cancelText",
    "playBack",  "mapIcon",     "subtitle",       "minLevel",    "levelScroll", "mapTile",
    "mapFace",   "mapTileIcon", "mapLabelBack",   "soon",        "end",         "mapTitle",
    "mapScroll", "playPanel"};

// Reads one section's fields, reporting each bad one and every field it does not read.
class Section {
  public:
    // A missing or wrongly typed section adds one problem and leaves json_ null. The readers then
    // return early, so its fields aren't each reported as well.
    Section(const Json& root, const std::string& file, const char* name,
            std::vector<engine::DataProblem>& problems)
        : file_(file), name_(name), problems_(problems) {
        if (root.contains(name) && root[name].is_object())
            json_ = &root[name];
        else
            problems_.push_back(
                {file_, "", name_,
                 "expected an object, got " + (root.contains(name) ? engine::shownJson(root[name])
                                                                   : std::string("nothing"))});
    }
    // Reports the fields of the section that nothing read.
    void done() {
        // Call it last: a field counts as read only once a reader has asked for it, so an earlier
        // call would report good fields.
        if (!json_) return;
        for (auto it = json_->begin(); it != json_->end(); ++it)
            if (!read_.contains(it.key()))
                problems_.push_back({file_, name_, it.key(), "is not a field of " + name_});
    }
    // On a bad value out keeps what it had and the problem is recorded, so get<T>() runs only on a
    // value that passed the range check.
    template <class T>
    void number(const char* key, T& out, engine::NumberRange range) {
        if (!json_) return;  // the section's own problem says enough
        const Json v = field(key);
        if (auto why = engine::rangeProblem(v, range))
            problems_.push_back({file_, name_, key, *why});
        else
            out = v.get<T>();
    }

    void rect(const char* key, MenuLayout::Rect& out) {
        if (!json_) return;
        const Json v = field(key);
        bool ok = v.is_array() && v.size() == 4;
        // The first two numbers are the place, the last two the size: [10, 20, -5, 40] fails at
        // the third, since a width can't be negative though an x can. The loop stops at the first
        // bad one.
        for (size_t i = 0; ok && i < 4; ++i)
            ok = !engine::rangeProblem(v[i], i < 2 ? placeRange : sizeRange).has_value();
        if (ok)
            out = {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
        else
            problems_.push_back({file_, name_, key,
                                 "expected a place and a size, x, y from -100000 to 100000 and "
                                 "w, h from 0 to 100000, got " +
                                     engine::shownJson(v)});
    }

    void colour(const char* key, Json& out) {
        if (!json_) return;
        const Json v = field(key);
        bool ok = v.is_array() && v.size() == 4;
        // Four channels, each from 0 to 255: [0, 0, 0, 256] is refused. A good colour is kept as
        // the JSON array it came as.
        for (size_t i = 0; ok && i < 4; ++i) ok = engine::wholeIn(v[i], 0, 255).has_value();
        if (ok)
            out = v;
        else
            problems_.push_back(
                {file_, name_, key,
                 "expected four whole numbers from 0 to 255, got " + engine::shownJson(v)});
    }

  private:
    // Marks the key as read even if it is absent, and then returns null, which isn't an array and
    // so fails in rect and colour. A misspelt "tiel" in rects gives two problems: "tile" has no
    // good value, and "tiel" is not a field.
    Json field(const char* key) {
        read_.insert(key);
        return json_ && json_->contains(key) ? (*json_)[key] : Json();
    }

    // file_, problems_ and json_ refer to things load() works on, so a Section mustn't outlive the
    // file name, the problem list or the parsed root.
    const std::string& file_;
    std::string name_;
    std::vector<engine::DataProblem>& problems_;
    const Json* json_ = nullptr;
    std::set<std::string> read_;
};

// With padded false listPad isn't asked for, so a listPad in that section is reported by done() as
// an unknown field.
void readGrid(Section& s, MenuLayout::Grid& g, bool padded) {
    s.number("columns", g.columns, columnRange);
    s.number("firstX", g.firstX, placeRange);
    s.number("stepX", g.stepX, placeRange);
    s.number("firstY", g.firstY, placeRange);
    s.number("stepY", g.stepY, placeRange);
    if (padded) s.number("listPad", g.listPad, placeRange);
}

}  // namespace

MenuLayout MenuLayout::load(const std::string& file) {
    const Json root = readDataJson(file);
    // Thrown at once, since sections can be looked up only in an object.
    if (!root.is_object()) throw engine::DataError({{file, "", "", "expected an object"}});
    MenuLayout l;
    std::vector<engine::DataProblem> problems;
    {
        Section s(root, file, "levelTiles", problems);
        readGrid(s, l.levelTiles, true);
        s.done();
    }
    {
        Section s(root, file, "rewardEntries", problems);
        readGrid(s, l.rewardEntries, false);
        s.done();
    }
    {
        Section s(root, file, "tileStars", problems);
        s.number("spacing", l.starSpacing, placeRange);
        s.done();
    }
    {
        Section s(root, file, "mapTiles", problems);
        s.number("firstY", l.mapTiles.firstY, placeRange);
        s.number("stepY", l.mapTiles.stepY, placeRange);
        s.number("listPad", l.mapTiles.listPad, placeRange);
        s.done();
    }
    {
        Section s(root, file, "lists", problems);
        s.number("contentWidth", l.contentWidth, sizeRange);
        s.done();
    }
    {
        Section s(root, file, "goalRows", problems);
        s.number("stepY", l.goalRowStep, placeRange);
        s.done();
    }
    {
        Section s(root, file, "rects", problems);
        // Adding a name to rectNames makes it required in the file, and l.rects gets an entry
        // under each name.
        for (const char* key : rectNames) s.rect(key, l.rects[key]);
        s.done();
    }
    {
        Section s(root, file, "colours", problems);
        Colours& c = l.colours;
        // Only the first entry spells out the pair type; the list's type is deduced from it and
        // the braced entries convert to it, so one entry has to keep the full form.
        for (auto [key, out] : {std::pair<const char*, Json*>{"labelBack", &c.labelBack},
                                {"mapLabel", &c.mapLabel},
                                {"lock", &c.lock},
                                {"panel", &c.panel},
                                {"cancelButton", &c.cancelButton},
                                {"cancelText", &c.cancelText},
                                {"minLevel", &c.minLevel},
                                {"scrollShade", &c.scrollShade}})
            s.colour(key, *out);
        s.done();
    }
    {
        Section s(root, file, "fontSizes", problems);
        FontSizes& f = l.fontSizes;
        // The pointers lead into l, so each good number lands straight in the layout.
        for (auto [key, out] : {std::pair<const char*, int*>{"tileLabel", &f.tileLabel},
                                {"tutorialLabel", &f.tutorialLabel},
                                {"total", &f.total},
                                {"goalRow", &f.goalRow},
                                {"play", &f.play},
                                {"playGoals", &f.playGoals},
                                {"playStars", &f.playStars},
                                {"playLevel", &f.playLevel},
                                {"cancel", &f.cancel},
                                {"subtitle", &f.subtitle},
                                {"minLevel", &f.minLevel},
                                {"mapTitle", &f.mapTitle},
                                {"mapName", &f.mapName},
                                {"soon", &f.soon}})
            s.number(key, *out, fontSize);
        s.done();
    }
    // A new section needs its name in this set as well as a block above, or files that have it are
    // refused.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!std::set<std::string>{"levelTiles", "rewardEntries", "tileStars", "mapTiles",
                                   "goalRows", "lists", "rects", "colours", "fontSizes"}
                 .contains(it.key()))
            problems.push_back({file, "", it.key(), "is not a section of the menu layout"});
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return l;
}

}  // namespace game
