/*
 * Turns the stored language number into texts, which are read from menu/texts.json and looked up
 * by key. currentLanguage is the gate for everything that depends on the player's choice: when it
 * yields nothing, the lookups give nullptr and the caller decides what stays on screen. The game
 * and the validation use the same reader, so both hold the file to the same rules.
 */
#include "game/menu/Language.h"

#include <map>
#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/scene/DataError.h"
#include "engine/ui/Text.h"
#include "game/common/FolderCache.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/MenuData.h"

namespace game {

std::optional<size_t> currentLanguage() {
    const int v = Profile().language();
    // The range is tested on the signed value, because a negative number cast to size_t would
    // become a huge index.
    if (v < 0 || v >= static_cast<int>(languageCount)) return std::nullopt;
    return static_cast<size_t>(v);
}

const std::string* inLanguage(const std::vector<std::string>& six) {
    const auto lang = currentLanguage();
    // A list shorter than the language number needs also gives nullptr. Otherwise the result
    // points into the caller's vector and must not outlive it.
    if (!lang || *lang >= six.size()) return nullptr;
    return &six[*lang];
}

namespace {

using Texts = std::map<std::string, std::vector<std::string>>;

// Gathers the problems of all entries before throwing, so one run reports them together. A top
// level that is not an object ends the reading at once, as it has no keys to go through.
Texts readTexts(const std::string& dataDir) {
    const std::string file = dataDir + "/menu/texts.json";
    std::vector<engine::DataProblem> problems;
    Texts out;
    const auto j = readDataJson(file);
    if (!j.is_object()) throw engine::DataError({{file, "", "", "expected an object of texts"}});
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        bool ok = v.is_array() && v.size() == languageCount;
        // The type is tested before the string is taken out, so a number or null in the list ends
        // up as a reported problem.
        if (ok)
            for (auto& s : v) ok = ok && s.is_string() && !s.get<std::string>().empty();
        if (!ok) {
            problems.push_back({file, "", it.key(), "expected six non-empty strings"});
            continue;
        }
        out[it.key()] = v.get<std::vector<std::string>>();
    }
    // The keys the game's code asks for by name; the rest are named by the menu's data.
    for (const char* key : {"giftOpen", "levelWord", "previousLevel", "upgradeQuestion"})
        if (!j.contains(key)) problems.push_back({file, "", key, "missing"});
    if (!problems.empty()) throw engine::DataError(std::move(problems));
    return out;
}

const Texts& sharedTexts() {
    return perFolder<Texts>(currentDataDir(), [] { return readTexts(currentDataDir()); });
}

// The constant exists for its initialiser, which registers the check while the program's globals
// are set up.
const bool languageChecked =
    checkOnValidate("menu/texts.json", [](const std::string& dir) { readTexts(dir); });

}  // namespace

const std::vector<std::string>& menuText(const std::string& key) {
    const Texts& texts = sharedTexts();
    auto it = texts.find(key);
    if (it == texts.end()) throw std::runtime_error("menu/texts.json has no text \"" + key + "\"");
    return it->second;
}

const std::string* menuTextNow(const std::string& key) {
    return inLanguage(menuText(key));
}

void setTextPair(engine::Object& obj, const std::string& text) {
    needComponent<engine::Text>(obj).text = text;
    if (engine::Object* shadow = obj.find("Text"))
        if (auto* t = shadow->getComponent<engine::Text>()) t->text = text;
}

}  // namespace game
