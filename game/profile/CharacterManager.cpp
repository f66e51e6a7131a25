/*
 * Loads and checks the meshes and colours a character can wear, and applies them to scene objects.
 * load reads one JSON file into index-addressed arrays, and shared hands out the result for the
 * current data folder. The static setters work on any object passed in, while hairMeshRule and
 * underHatHair choose from the loaded arrays. Because stored looks are plain indices into these
 * arrays, the order and the fixed counts of entries matter as much as their contents.
 */
#include "game/profile/CharacterManager.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/RenderData.h"
#include "engine/scene/DataError.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonFile.h"
#include "game/common/FolderCache.h"

namespace game {

namespace {

using SortedJson = nlohmann::json;

// The counts the look keys rely on: the first-start hair 52, the kept hair 54, the starter
// outfits 87 and 88, and one colour per stored colour value.
constexpr size_t hairCount = 55, outfitCount = 89, skinCount = 3, hairColourCount = 10;

// Null when the object carries no skinned mesh renderer; setMesh and setMaterial then leave it
// unchanged.
engine::SkinnedMeshRenderer* skinned(engine::Object& o) {
    return o.getComponent<engine::SkinnedMeshRenderer>();
}

}  // namespace

void CharacterManager::changeGender(int gender, engine::Object& playerOBJ) {
    if (gender != 0 && gender != 1) return;
    engine::Object* model = playerOBJ.child(0);
    if (!model) return;
    if (engine::Object* male = model->find("Eyes_Male")) male->setActive(gender == 0);
    if (engine::Object* female = model->find("Eyes_Female")) female->setActive(gender == 1);
}

void CharacterManager::ChangeSkinnedMesh(engine::Object& bodyPart,
                                         const engine::SkinnedMesh& pMesh) {
    setMesh(bodyPart, pMesh);
}

void CharacterManager::setMesh(engine::Object& part, const engine::SkinnedMesh& mesh) {
    if (auto* r = skinned(part)) r->setSharedMesh(mesh);
}

void CharacterManager::setMaterial(engine::Object& part, const engine::Material& material) {
    if (auto* r = skinned(part)) r->material = material;
}

// keptHair is 54, the last of the 55 hairs load insists on, so that lookup stays in range.
// hatHairs[0] exists because load rejects an empty array.
const engine::SkinnedMesh& CharacterManager::underHatHair(int h) const {
    return h == keptHair ? hairs[keptHair] : hatHairs[0];
}

// One non-zero flag is enough to hide the hair. Hair 52 with flags 0 and 0 gives hairs[52], with 1
// and 0 it gives hatHairs[0]; hair 54 gives hairs[54] both times. The index is not checked here,
// so it must lie in 0 to 54.
const engine::SkinnedMesh& CharacterManager::hairMeshRule(int hair, int hatHair,
                                                          int outfitHair) const {
    if (hatHair != 0 || outfitHair != 0) return underHatHair(hair);
    return hairs[hair];
}

// Field problems are gathered in one list and thrown together at the end, so one run reports them
// all. A top level that is not an object throws at once, as there would be no fields to read.
CharacterManager CharacterManager::load(const std::string& dataDir) {
    const std::string file = dataDir + "/profile/CharacterManager.json";
    std::vector<engine::DataProblem> problems;
    auto bad = [&](const std::string& field, const std::string& reason) {
        problems.push_back({file, "", field, reason});
    };
    CharacterManager m;
    const SortedJson j = engine::readJsonFile<SortedJson>(file);
    if (!j.is_object()) throw engine::DataError({{file, "", "", "expected a JSON object"}});
    auto meshes = [&](const char* key, size_t need, std::vector<engine::SkinnedMesh>& out,
                      std::vector<std::string>* names) {
        // A missing key becomes a null value, which fails the array test below and is reported
        // there.
        const SortedJson& v = j.contains(key) ? j[key] : SortedJson();
        // A need of 0 accepts any non-empty array; another value demands exactly that many
        // entries.
        if (!v.is_array() || v.empty() || (need && v.size() != need)) {
            bad(key, need ? "expected " + std::to_string(need) + " mesh names"
                          : std::string("expected a non-empty array of mesh names"));
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            if (!v[i].is_string()) {
                bad(at, "expected a mesh name, got " + engine::shownJson(v[i]));
                // Skipping moves later meshes down one index, but the recorded problem makes load
                // throw before anyone can use them.
                continue;
            }
            try {
                out.push_back(engine::SkinnedMeshLibrary::get(dataDir, v[i].get<std::string>()));
                if (names) names->push_back(v[i].get<std::string>());
            } catch (const engine::DataError& e) {
                // Named by the entry, so a look that names no figure says which item it is.
                for (const engine::DataProblem& p : e.problems())
                    bad(at, "no figure " + engine::shownJson(v[i]) + ": " + p.message());
            }
        }
    };
    auto colours = [&](const char* key, size_t need, std::vector<engine::Material>& out) {
        const SortedJson& v = j.contains(key) ? j[key] : SortedJson();
        if (!v.is_array() || v.size() != need) {
            bad(key, "expected " + std::to_string(need) + " materials");
            return;
        }
        engine::AssetLoadContext ctx;
        for (size_t i = 0; i < v.size(); ++i) {
            engine::Material mat;
            try {
                engine::FieldCodec<engine::Material>::read(mat, v[i], ctx);
            } catch (const engine::FieldError& e) {
                bad(std::string(key) + "[" + std::to_string(i) + "]", e.what());
            }
            out.push_back(mat);
        }
    };
    // Also catches misspelt keys, so a new array must be added to this condition as well as to the
    // calls below.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "hatHairs" && it.key() != "hairs" && it.key() != "hats" &&
            it.key() != "outfits" && it.key() != "skinColor" && it.key() != "hairColor")
            bad(it.key(), "unknown field");
    meshes("hatHairs", 0, m.hatHairs, nullptr);
    meshes("hairs", hairCount, m.hairs, &m.hairNames);
    meshes("hats", 0, m.hats, &m.hatNames);
    meshes("outfits", outfitCount, m.outfits, &m.outfitNames);
    colours("skinColor", skinCount, m.skinColor);
    colours("hairColor", hairColourCount, m.hairColor);
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return m;
}

// The data folder is asked for on each call and serves as the cache key, so load is needed only
// for a folder not yet held.
const CharacterManager& CharacterManager::shared() {
    const std::string dir = engine::renderDataDir();
    return perFolder<CharacterManager>(dir, [&] { return load(dir); });
}

}  // namespace game
