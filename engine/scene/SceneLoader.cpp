/*
 * Finds scene and prefab files under the data folder, parses them once into a cache, and has
 * ObjectBuilder turn them into object trees. Each build owns a SceneBuild: objects are made first,
 * then finish fills the references between them, and the problems gathered on the way are thrown
 * together as one DataError. The validate methods run the same builds, drop the result and return
 * the problems as a list.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/scene/DeferredInstance.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneBuild.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::vector<std::string> jsonNames(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Directory order is unspecified, hence the sort.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

SceneLoader::SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::scenePath(const std::string& name) const {
    // The order decides between equal names: scenes/a.json hides levels/a.json.
    for (const char* sub : {"scenes", "levels"}) {
        const std::string p = dataDir_ + "/" + sub + "/" + name + ".json";
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

std::string SceneLoader::prefabPath(const std::string& name) const {
    const std::string p = dataDir_ + "/prefabs/" + name + ".json";
    std::error_code ec;
    return fs::exists(p, ec) ? p : std::string{};
}

// Keeps a name to a single file directly inside its folder: "boss" passes, while "", "a/b",
// "..\\x" and even "a..b" do not.
static bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool SceneLoader::hasScene(const std::string& name) const {
    return plainName(name) && !scenePath(name).empty();
}

bool SceneLoader::hasPrefab(const std::string& name) const {
    return plainName(name) && !prefabPath(name).empty();
}

std::vector<std::string> SceneLoader::sceneNames() const {
    auto a = jsonNames(dataDir_ + "/scenes");
    auto b = jsonNames(dataDir_ + "/levels");
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> SceneLoader::prefabNames() const {
    return jsonNames(dataDir_ + "/prefabs");
}

// Gives null after adding the reason to problems. Only a parsed object is cached, so a file that
// failed is read again, and reported again, at the next request. The returned pointer survives
// later reads, because a std::map does not move its elements when it grows.
const Json* SceneLoader::readJson(const std::string& path, std::vector<DataProblem>& problems) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return &it->second;
    std::string text;
    try {
        text = readJsonText(path);
    } catch (const DataError& e) {
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        return nullptr;
    }
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) {
            problems.push_back({path, "", "", "the file must hold a JSON object"});
            return nullptr;
        }
        // Done before the document enters the cache, so it happens once per cached file, and a
        // DataError from it keeps the file out.
        takeGeneratedNote(j, path);
        return &cache_.emplace(path, std::move(j)).first->second;
    } catch (const Json::exception& e) {
        problems.push_back({path, "", "", "not valid JSON: " + parseFailure(e)});
        return nullptr;
    } catch (const DataError& e) {
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        return nullptr;
    }
}

// Whatever the JSON library or the file system throws while a file is built becomes one more
// problem of that file.
template <class F>
static void guarded(SceneBuild& b, const std::string& file, F&& build) {
    try {
        build();
    } catch (const DataError& e) {
        b.problems.insert(b.problems.end(), e.problems().begin(), e.problems().end());
    } catch (const FieldError& e) {
        b.problems.push_back({file, "", "", e.what()});
    } catch (const Json::exception& e) {
        b.problems.push_back({file, "", "", e.what()});
    } catch (const fs::filesystem_error& e) {
        b.problems.push_back({file, "", "", e.what()});
    }
}

namespace {
std::map<std::string, SceneLoader::Expander>& expanders() {
    // A local static exists from its first use, so expanders can be registered during static
    // initialisation in any order.
    static std::map<std::string, SceneLoader::Expander> all;
    return all;
}
}  // namespace

bool SceneLoader::addExpander(std::string key, Expander expander) {
    // A second expander for the same key replaces the first. The constant result lets a static
    // variable's initialiser make the call.
    expanders()[std::move(key)] = std::move(expander);
    return true;
}

std::unique_ptr<Scene> SceneLoader::buildScene(const std::string& name) {
    SceneBuild b;
    if (!hasScene(name)) throw DataError({{dataDir_, "", "", "unknown scene \"" + name + "\""}});
    const std::string file = scenePath(name);
    b.rootFile = file;
    b.sceneFile = true;
    auto scene = std::make_unique<Scene>(name);
    guarded(b, file, [&] {
        const Json* j = readJson(file, b.problems);
        if (!j) return;
        // Declared outside the loop because j points at it until the end of the build.
        Json expanded;
        if (!j->contains("objects")) {
            // The map is walked in key order and the first key present wins, so a file holding
            // both "rows" and "waves" is expanded by "rows".
            for (auto& [key, expand] : expanders()) {
                if (!j->contains(key)) continue;
                expanded = expand(name, *j, file, b.problems);
                j = &expanded;
                break;
            }
        }
        // Also checks what an expander returned, not just the file's own content.
        if (!j->contains("objects") || !(*j)["objects"].is_array()) {
            b.problem(file, "", "objects", "a scene file needs an \"objects\" array");
        } else {
            ObjectBuilder objects(*this, b);
            // An object that fails is left out and the loop goes on, so one load reports the
            // problems of all root objects.
            for (auto& oj : (*j)["objects"])
                if (auto o = objects.build(oj, file, "", nullptr, 0)) scene->addRoot(std::move(o));
        }
        // No engine is passed, so references from the scene's roots must be met by this scene
        // alone.
        b.finish(scene.get(), nullptr);
    });
    if (!b.problems.empty()) throw DataError(b.takeProblems());
    return scene;
}

std::unique_ptr<Object> SceneLoader::buildPrefab(const std::string& name, Engine* engine) {
    SceneBuild b;
    if (!hasPrefab(name)) throw DataError({{dataDir_, "", "", "unknown prefab \"" + name + "\""}});
    // The prefab is built as a plain instance of itself without overrides, so it takes the same
    // path through ObjectBuilder as one placed in a scene.
    const Json wrapper = {{"prefab", name}};
    std::unique_ptr<Object> obj;
    b.rootFile = prefabPath(name);
    guarded(b, prefabPath(name), [&] {
        obj = ObjectBuilder(*this, b).build(wrapper, prefabPath(name), "", nullptr, 0);
        // With no scene, absolute references go straight to the engine. When that is null too,
        // they find nothing.
        b.finish(nullptr, engine);
    });
    if (!b.problems.empty()) throw DataError(b.takeProblems());
    return obj;
}

Object& SceneLoader::instantiate(const std::string& name, Engine& engine, Object* parent) {
    // This throws before anything is attached, so a faulty prefab leaves the scene as it was.
    auto obj = buildPrefab(name, &engine);
    if (parent) return parent->addChild(std::move(obj));
    return engine.activeScene().addRoot(std::move(obj));
}

void SceneLoader::buildDeferred(const Json& instance, const std::string& file,
                                const std::string& parentPath, Object& into,
                                std::vector<SceneBuild::Step> waiting) {
    SceneBuild b;
    b.rootFile = file;
    guarded(b, file, [&] {
        std::unique_ptr<Object> made =
            ObjectBuilder(*this, b).build(instance, file, parentPath, nullptr, 0);
        if (!made) return;
        // The freshly built root is only a carrier: its parts move to into and it is destroyed
        // when this callback ends. Steps based on it must therefore be pointed at into before
        // finish runs them.
        for (auto& s : b.steps)
            if (s.base == made.get()) s.base = &into;
        into.takeParts(*made);
        // The waiting steps come after the instance's own and keep the base they were deferred
        // with.
        for (auto& s : waiting) b.steps.push_back(std::move(s));
        b.finish(into.scene(), into.engine());
    });
    if (!b.problems.empty()) throw DataError(b.takeProblems());
}

std::vector<DataProblem> SceneLoader::validateScene(const std::string& name) {
    // Puts the flag back on every way out, exceptions included. The first member refers to the
    // flag, the second holds its value from before the change.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{deferHidden_, deferHidden_};
    deferHidden_ = false;
    try {
        buildScene(name);
    } catch (const DataError& e) {
        return e.problems();
    } catch (const std::exception& e) {
        return {{scenePath(name), "", "", e.what()}};
    }
    return {};
}

std::vector<DataProblem> SceneLoader::validatePrefab(const std::string& name) {
    try {
        buildPrefab(name, nullptr);
    } catch (const DataError& e) {
        // Scene-absolute references of a prefab can only resolve inside a scene.
        std::vector<DataProblem> out;
        // A problem is dropped only when its reason has both texts. A reason with "/HUD/Score" in
        // quotes that resolves to nothing goes, while the same for "Arm/Hand" stays. The test
        // relies on the wording of the reason, so the two must change together.
        for (auto& p : e.problems())
            if (p.reason.find("resolves to nothing") == std::string::npos ||
                p.reason.find("\"/") == std::string::npos)
                out.push_back(p);
        return out;
    } catch (const std::exception& e) {
        return {{prefabPath(name), "", "", e.what()}};
    }
    return {};
}

std::vector<DataProblem> SceneLoader::validateAll() {
    std::vector<DataProblem> all;
    // Problems are not merged between files: a broken prefab can show up here and again in scenes
    // that place it.
    for (auto& n : prefabNames()) {
        auto p = validatePrefab(n);
        all.insert(all.end(), p.begin(), p.end());
    }
    for (auto& n : sceneNames()) {
        auto p = validateScene(n);
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

}  // namespace engine
