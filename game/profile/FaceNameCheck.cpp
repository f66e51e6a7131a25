#include "game/profile/FaceNameCheck.h"

#include <cstring>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"
#include "game/dive/PauseLoader.h"
#include "game/dive/VictoryMenu.h"
#include "game/menu/LanguageLoader.h"
#include "game/menu/LevelLists.h"
#include "game/menu/MapsButton.h"
#include "game/menu/PlayButtons.h"
#include "game/menu/SettingsLoader.h"
#include "game/profile/CharacterMenu.h"
#include "game/profile/Chests.h"
#include "game/profile/DailyTimer.h"
#include "game/profile/GiftLoader.h"
#include "game/profile/ItemBuy.h"
#include "game/profile/ItemLists.h"
#include "game/profile/PlayerStats.h"
#include "game/profile/QuestButton.h"
#include "game/profile/TricksList.h"

namespace game {

namespace {

struct Face {
    // A field of the group's type, or "Type.field" of another component on the same object.
    const char* field;
    // The name that other code recognises the face by; nullptr when any distinct name serves.
    const char* name = nullptr;
    // A name the face must not carry, because code reads it as another face.
    const char* unlike = nullptr;
};

struct FaceGroup {
    const char* type;
    std::vector<Face> faces;
};

// The ready face is recognised as "Gift" by the gift menu and the language switch; the Accept
// button's mode is its face.
const FaceGroup kComparedFaces[] = {
    {"DailyTimer", {{"gift1", "Gift"}, {"gift2"}}},
    {"DailyTimer", {{"collect1"}, {"collect2"}, {"collect3"}}},
    // A level reward's used "Multiply" is "Note7", and the popup's buttons refuse a press on it.
    {"QuestButton", {{"greyNote", "Note7"}, {"orangeNote"}}},
    {"QuestCollect", {{"Image.sprite", nullptr, "Note7"}}},
    // The level-reward menu's back button closes the menu on its close face.
    {"QuestButton", {{"closeButton"}, {"backButton"}}},
    // The character menu's back steps read the back button's face to tell an open list.
    {"CharacterRotate", {{"close"}, {"back"}}},
};

// The fields of the game's components that name sprites: the faces their images switch to. A
// kind covers the types derived from it; a field holds one name or a list of them.
struct SpriteFields {
    bool (*is)(const engine::Component&);
    std::vector<const char*> fields;
    // Faces the object always comes to show, so their names must be given; otherwise an empty
    // name is a face never shown, as with images.
    bool shown = false;
};

constexpr bool kShown = true;

template <class T>
bool isA(const engine::Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

const SpriteFields kSpriteFields[] = {
    {isA<ChestReward>, {"outfitSprite", "hatSprite", "headSprite", "hairs", "outfit", "hats"}},
    {isA<DailyTimer>, {"gift1", "gift2", "collect1", "collect2", "collect3"}},
    {isA<GiftLoader>, {"selected", "normal"}},
    {isA<QuestButton>, {"backButton", "closeButton", "greyNote", "orangeNote"}, kShown},
    {isA<ItemBuy>, {"buy1", "buy2"}},
    {isA<OutfitButton>, {"coin", "diamond"}, kShown},
    {isA<HatsButton>, {"coin", "diamond"}, kShown},
    // The hair list's buy dialog shows no price icon.
    {isA<AppearanceButton>, {"coin", "diamond"}},
    {isA<ItemLoader>, {"label1", "label2"}, kShown},
    {isA<TricksLoader>, {"label1", "label2"}, kShown},
    {isA<PlayerStats>, {"tickSprite"}, kShown},
    {isA<CharacterRotate>, {"close", "back"}, kShown},
    {isA<LevelButtons>, {"star", "star2", "playGray", "playGreen"}},
    {isA<LevelStats>, {"levelSprite", "levelSprite2"}},
    {isA<MapsButton>, {"backSprite", "closeSprite"}},
    {isA<MapStats>, {"normalLevel", "grayLevel"}},
    {isA<PlayButtons>, {"gardenSprite", "gardenSprite2"}},
    {isA<LanguageLoader>, {"note2"}},
    {isA<LanguageSelect>, {"note1", "note2"}},
    {isA<SettingsLoader>, {"engFlag", "portFlag", "spanFlag", "italFlag", "frenchFlag", "gerFlag"}},
    {isA<SettingsButtons>, {"blur2"}},
    {isA<VictoryMenu>, {"star", "star2"}},
    {isA<PauseLoader>, {"star", "star2"}},
};

void checkSpriteName(const engine::Json& name, bool shown, const std::string& dataDir,
                     const std::string& file, const std::string& path, const std::string& field,
                     std::vector<engine::DataProblem>& out) {
    const std::string text = name.is_string() ? name.get<std::string>() : name.dump();
    if (text.empty()) {
        if (shown)
            out.push_back({file, path, field, "names no sprite, yet the object shows this face"});
        return;
    }
    if (!name.is_string() || !engine::SpriteLibrary::exists(dataDir, text))
        out.push_back({file, path, field, "no sprite named \"" + text + "\""});
}

void checkSpriteFields(const engine::Object& root, const std::string& dataDir,
                       const std::string& file, std::vector<engine::DataProblem>& out) {
    engine::DataChecks::forEachComponent(
        root,
        [&](const engine::Object& o, const engine::Component& c, const engine::TypeInfo& info) {
            for (const SpriteFields& kind : kSpriteFields) {
                if (!kind.is(c)) continue;
                for (const char* name : kind.fields) {
                    const engine::FieldInfo* f = info.field(name);
                    const std::string field = info.name + "." + name;
                    if (!f) {
                        out.push_back({file, o.path(), field,
                                       "the sprite check lists a field that "
                                       "the type does not have"});
                        continue;
                    }
                    const engine::Json value = f->write(&c);
                    if (!value.is_array()) {
                        checkSpriteName(value, kind.shown, dataDir, file, o.path(), field, out);
                        continue;
                    }
                    for (size_t i = 0; i < value.size(); ++i)
                        checkSpriteName(value[i], kind.shown, dataDir, file, o.path(),
                                        field + "[" + std::to_string(i) + "]", out);
                }
            }
        });
}

std::string spriteName(const engine::TypeInfo& info, const engine::Component& c,
                       const std::string& field) {
    const size_t dot = field.find('.');
    if (dot != std::string::npos) {
        const engine::TypeInfo* other = engine::TypeRegistry::instance().find(field.substr(0, dot));
        if (!other) return {};
        for (const auto& each : c.object().components())
            if (const engine::Component& comp = *each; std::type_index(typeid(comp)) == other->type)
                return spriteName(*other, comp, field.substr(dot + 1));
        return {};
    }
    const engine::FieldInfo* f = info.field(field);
    if (!f) return {};
    const engine::Json j = f->write(&c);
    return j.is_string() ? j.get<std::string>() : std::string();
}

void checkFaceNames(const engine::Object& root, const std::string& file,
                    std::vector<engine::DataProblem>& out) {
    engine::DataChecks::forEachComponent(root, [&](const engine::Object& o,
                                                   const engine::Component& c,
                                                   const engine::TypeInfo& info) {
        for (const FaceGroup& group : kComparedFaces) {
            if (info.name != group.type) continue;
            std::vector<std::string> names;
            for (const Face& face : group.faces) {
                const std::string name = spriteName(info, c, face.field);
                const std::string field =
                    std::strchr(face.field, '.') ? face.field : info.name + "." + face.field;
                if (face.name && name != face.name)
                    out.push_back({file, o.path(), field,
                                   "must be the sprite named \"" + std::string(face.name) +
                                       "\", got \"" + name + "\""});
                if (face.unlike && name == face.unlike)
                    out.push_back({file, o.path(), field,
                                   "must not be the sprite named \"" + std::string(face.unlike) +
                                       "\"; " + info.name + " reads that name as another face"});
                for (size_t k = 0; k < names.size(); ++k)
                    if (names[k] == name)
                        out.push_back({file, o.path(), field,
                                       "shares the sprite \"" + name + "\" with " + info.name +
                                           "." + group.faces[k].field +
                                           "; these faces are told apart by name"});
                names.push_back(name);
            }
        }
    });
}

const bool faceNameCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, std::vector<engine::DataProblem>& out) {
        const std::string dataDir = loader.dataDir();
        engine::DataChecks::forEachTree(
            loader,
            [&dataDir](const engine::Object& root, const std::string& file, bool,
                       std::vector<engine::DataProblem>& found) {
                checkComparedFaces(root, file, found);
                checkSpriteFields(root, dataDir, file, found);
            },
            out);
    });

}  // namespace

void checkComparedFaces(const engine::Object& root, const std::string& file,
                        std::vector<engine::DataProblem>& out) {
    checkFaceNames(root, file, out);
}

}  // namespace game
