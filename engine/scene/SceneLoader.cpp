#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr int maxPrefabDepth = 16;
// Nesting past these limits is a broken file; they keep the recursive build and the error
// messages well inside the stack.
constexpr int maxObjectDepth = 64;
// Each prefab copy is a whole tree, so a few prefabs that place each other twice grow
// exponentially; a scene of this many objects is a mistake.
constexpr int maxObjects = 50000;

std::vector<std::string> jsonNames(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

// The state of one build: deferred reference steps and the problems found.
struct SceneLoader::Build : LoadContext {
    struct Step {
        std::function<void(const LoadContext&)> fn;
        Object* base;
        std::string file, path, field;
    };
    std::vector<Step> steps;
    std::vector<DataProblem> problems;
    // The prefabs being expanded, outermost first, to catch one that includes itself.
    std::vector<std::string> prefabChain;
    int objectDepth = 0;
    int objects = 0;
    bool tooManyObjects = false;
    // The scene or prefab file being built.
    std::string rootFile;
    Scene* scene = nullptr;
    Engine* engine = nullptr;
    // Set while a step runs or a field is read.
    Object* currentBase = nullptr;
    const std::string* file = nullptr;
    const std::string* path = nullptr;
    const std::string* typeName = nullptr;
    const std::string* fieldKey = nullptr;

    Object* resolve(const std::string& ref) const override {
        if (!ref.empty() && ref[0] == '/') return resolveAbsolute(ref.substr(1));
        if (currentBase) {
            if (ref == "." || ref.empty()) return currentBase;
            return currentBase->find(ref);
        }
        return resolveAbsolute(ref);
    }
    Object* resolveAbsolute(const std::string& ref) const {
        if (scene)
            if (Object* o = scene->find(ref)) return o;
        if (engine) return engine->find(ref);
        return nullptr;
    }
    void defer(std::function<void(const LoadContext&)> step) override {
        steps.push_back({std::move(step), currentBase, *file, *path,
                         typeName ? *typeName + "." + *fieldKey : *fieldKey});
    }
    void problem(const std::string& f, const std::string& p, const std::string& fld,
                 const std::string& reason) {
        problems.push_back({f, p, fld, reason});
    }
    // A prefab placed many times repeats its problems; each is reported once.
    std::vector<DataProblem> takeProblems() {
        std::vector<DataProblem> out;
        std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
        for (auto& p : problems)
            if (seen.insert({p.file, p.path, p.field, p.reason}).second)
                out.push_back(std::move(p));
        problems.clear();
        return out;
    }
};

SceneLoader::SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::scenePath(const std::string& name) const {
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
        return &cache_.emplace(path, std::move(j)).first->second;
    } catch (const Json::exception& e) {
        problems.push_back({path, "", "", "not valid JSON: " + parseFailure(e)});
        return nullptr;
    }
}

void SceneLoader::setFields(Component& c, const TypeInfo& info, const Json& fields, Build& b,
                            const std::string& file, const std::string& path, Object* base,
                            bool skipReserved) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        auto fieldName = [&] { return info.name + "." + key; };
        if (skipReserved && key == "type") continue;
        if (key == "enabled") {
            if (!it->is_boolean())
                b.problem(file, path, fieldName(), "expected a boolean, got " + detail::shown(*it));
            else
                c.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = info.field(key);
        if (!f) {
            b.problem(file, path, fieldName(), "unknown field");
            continue;
        }
        b.currentBase = base;
        b.file = &file;
        b.path = &path;
        b.typeName = &info.name;
        b.fieldKey = &key;
        try {
            f->read(&c, it.value(), b);
        } catch (const FieldError& e) {
            b.problem(file, path, fieldName(), e.what());
        } catch (const Json::exception& e) {
            b.problem(file, path, fieldName(), e.what());
        }
    }
}

void SceneLoader::addComponent(Object& o, const Json& j, Build& b, const std::string& file,
                               const std::string& path, Object* base) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        b.problem(file, path, "components", "each component needs a \"type\" string");
        return;
    }
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) {
        b.problem(file, path, type, "unknown component type \"" + type + "\"");
        return;
    }
    Component& c = o.addComponent(info->create(), info->hooks);
    setFields(c, *info, j, b, file, path, base, true);
}

void SceneLoader::applyObjectFields(Object& o, const Json& j, Build& b, const std::string& file,
                                    const std::string& path, Object* base, bool prefabRoot) {
    static const char* known[] = {"name",  "tag",        "active",   "position", "rotation",
                                  "scale", "components", "children", "prefab",   "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool ok = std::any_of(std::begin(known), std::end(known),
                                    [&](const char* k) { return it.key() == k; });
        if (!ok) b.problem(file, path, it.key(), "unknown object field");
    }
    b.currentBase = base;
    b.file = &file;
    b.path = &path;
    b.typeName = nullptr;
    static const std::string objectField = "object";
    b.fieldKey = &objectField;
    auto read = [&](const char* key, auto& value) -> bool {
        if (!j.contains(key)) return false;
        try {
            using V = std::decay_t<decltype(value)>;
            FieldCodec<V>::read(value, j[key], b);
            return true;
        } catch (const FieldError& e) {
            b.problem(file, path, key, e.what());
            return false;
        } catch (const Json::exception& e) {
            b.problem(file, path, key, e.what());
            return false;
        }
    };
    std::string text;
    if (read("tag", text)) o.setTag(text);
    bool active = true;
    if (read("active", active)) o.setActive(active);
    glm::vec3 v;
    if (read("position", v)) o.transform().setLocalPosition(v);
    glm::quat q;
    if (read("rotation", q)) o.transform().setLocalRotation(q);
    if (read("scale", v)) o.transform().setLocalScale(v);
    (void)prefabRoot;
    if (j.contains("components")) {
        if (!j["components"].is_array())
            b.problem(file, path, "components", "expected an array");
        else
            for (auto& cj : j["components"]) addComponent(o, cj, b, file, path, base);
    }
}

std::unique_ptr<Object> SceneLoader::buildObject(const Json& j, Build& b, const std::string& file,
                                                 const std::string& parentPath, Object* base,
                                                 int depth) {
    if (b.tooManyObjects) return nullptr;
    if (!j.is_object()) {
        b.problem(file, parentPath, "children", "each object must be a JSON object");
        return nullptr;
    }
    if (b.objectDepth >= maxObjectDepth) {
        b.problem(file, parentPath, "children",
                  "objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
        return nullptr;
    }
    if (++b.objects > maxObjects) {
        b.tooManyObjects = true;
        b.problem(b.rootFile, "", "",
                  "expands to more than " + std::to_string(maxObjects) +
                      " objects (prefabs that place each other?)");
        return nullptr;
    }
    ++b.objectDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{b.objectDepth};
    std::string name = "Object";
    if (j.contains("name")) {
        if (j["name"].is_string())
            name = j["name"].get<std::string>();
        else
            b.problem(file, parentPath, "name",
                      "expected a string, got " + detail::shown(j["name"]));
    }
    std::string path = childPath(parentPath, name);
    std::unique_ptr<Object> obj;
    if (j.contains("prefab")) {
        if (!j["prefab"].is_string()) {
            b.problem(file, path, "prefab", "expected a prefab name");
            return nullptr;
        }
        const std::string prefab = j["prefab"].get<std::string>();
        const std::string ppath = hasPrefab(prefab) ? prefabPath(prefab) : std::string{};
        if (ppath.empty()) {
            b.problem(file, path, "prefab", "unknown prefab \"" + prefab + "\"");
            return nullptr;
        }
        if (std::find(b.prefabChain.begin(), b.prefabChain.end(), prefab) != b.prefabChain.end()) {
            std::string chain;
            for (auto& p : b.prefabChain) chain += p + " > ";
            b.problem(file, path, "prefab",
                      "prefab \"" + prefab + "\" includes itself (" + chain + prefab + ")");
            return nullptr;
        }
        if (depth > maxPrefabDepth) {
            b.problem(file, path, "prefab",
                      "prefabs nest deeper than " + std::to_string(maxPrefabDepth) + " levels");
            return nullptr;
        }
        const Json* pj = readJson(ppath, b.problems);
        if (!pj) return nullptr;
        if (!pj->contains("root")) {
            b.problem(ppath, "", "root", "a prefab file needs a \"root\" object");
            return nullptr;
        }
        // The prefab's own references are relative to its root, which does not exist yet.
        const size_t firstStep = b.steps.size();
        b.prefabChain.push_back(prefab);
        obj = buildObject((*pj)["root"], b, ppath, "", nullptr, depth + 1);
        b.prefabChain.pop_back();
        if (!obj) return nullptr;
        for (size_t i = firstStep; i < b.steps.size(); ++i)
            if (!b.steps[i].base) b.steps[i].base = obj.get();
        if (j.contains("name"))
            obj->setName(name);
        else
            path = childPath(parentPath, obj->name());
    } else {
        obj = std::make_unique<Object>(name);
    }
    applyObjectFields(*obj, j, b, file, path, base, j.contains("prefab"));
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            b.problem(file, path, "children", "expected an array");
        } else {
            for (auto& cj : j["children"])
                if (auto child = buildObject(cj, b, file, path, base, depth))
                    obj->addChild(std::move(child));
        }
    }
    if (j.contains("overrides")) {
        if (!j["overrides"].is_array()) {
            b.problem(file, path, "overrides", "expected an array");
        } else {
            for (auto& oj : j["overrides"]) {
                const bool adds =
                    oj.is_object() && (oj.contains("components") || oj.contains("children"));
                if (!oj.is_object() || (!adds && !oj.contains("set")) ||
                    (oj.contains("set") && !oj["set"].is_object())) {
                    b.problem(
                        file, path, "overrides",
                        "each override needs a \"set\" object, \"components\" or \"children\"");
                    continue;
                }
                if (oj.contains("path") && !oj["path"].is_string()) {
                    b.problem(file, path, "overrides",
                              "\"path\" must be an object path, got " + detail::shown(oj["path"]));
                    continue;
                }
                const std::string sub = oj.value("path", std::string{});
                Object* target = sub.empty() || sub == "." ? obj.get() : obj->find(sub);
                const std::string tpath = sub.empty() ? path : path + "/" + sub;
                if (!target) {
                    b.problem(file, tpath, "overrides", "no object at \"" + sub + "\"");
                    continue;
                }
                if (oj.contains("components")) {
                    if (!oj["components"].is_array())
                        b.problem(file, tpath, "components", "expected an array");
                    else
                        for (auto& cj : oj["components"])
                            addComponent(*target, cj, b, file, tpath, base);
                }
                if (oj.contains("children")) {
                    if (!oj["children"].is_array())
                        b.problem(file, tpath, "children", "expected an array");
                    else
                        for (auto& cj : oj["children"])
                            if (auto child = buildObject(cj, b, file, tpath, base, depth))
                                target->addChild(std::move(child));
                }
                if (!oj.contains("set")) continue;
                if (oj.contains("component")) {
                    const std::string type = oj["component"].is_string()
                                                 ? oj["component"].get<std::string>()
                                                 : std::string{};
                    const TypeInfo* info = TypeRegistry::instance().find(type);
                    Component* comp = nullptr;
                    if (info)
                        for (auto& c : target->components()) {
                            const Component& each = *c;
                            if (!comp && std::type_index(typeid(each)) == info->type)
                                comp = c.get();
                        }
                    if (!comp) {
                        b.problem(file, tpath, type, "no component \"" + type + "\" to override");
                        continue;
                    }
                    setFields(*comp, *info, oj["set"], b, file, tpath, base, false);
                } else {
                    applyObjectFields(*target, oj["set"], b, file, tpath, base, false);
                }
            }
        }
    }
    return obj;
}

// Whatever the JSON library or the file system throws while a file is built becomes one more
// problem of that file.
template <class B, class F>
static void guarded(B& b, const std::string& file, F&& build) {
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

void SceneLoader::finish(Build& b, Scene* scene, Engine* engine) {
    b.scene = scene;
    b.engine = engine;
    for (auto& s : b.steps) {
        b.currentBase = s.base;
        try {
            s.fn(b);
        } catch (const FieldError& e) {
            b.problem(s.file, s.path, s.field, e.what());
        }
    }
    b.steps.clear();
}

namespace {
std::map<std::string, SceneLoader::Expander>& expanders() {
    static std::map<std::string, SceneLoader::Expander> all;
    return all;
}
}  // namespace

bool SceneLoader::addExpander(std::string key, Expander expander) {
    expanders()[std::move(key)] = std::move(expander);
    return true;
}

std::unique_ptr<Scene> SceneLoader::buildScene(const std::string& name) {
    Build b;
    if (!hasScene(name)) throw DataError({{dataDir_, "", "", "unknown scene \"" + name + "\""}});
    const std::string file = scenePath(name);
    b.rootFile = file;
    auto scene = std::make_unique<Scene>(name);
    guarded(b, file, [&] {
        const Json* j = readJson(file, b.problems);
        if (!j) return;
        Json expanded;
        if (!j->contains("objects")) {
            for (auto& [key, expand] : expanders()) {
                if (!j->contains(key)) continue;
                expanded = expand(name, *j, file, b.problems);
                j = &expanded;
                break;
            }
        }
        if (!j->contains("objects") || !(*j)["objects"].is_array()) {
            b.problem(file, "", "objects", "a scene file needs an \"objects\" array");
        } else {
            for (auto& oj : (*j)["objects"])
                if (auto o = buildObject(oj, b, file, "", nullptr, 0)) scene->addRoot(std::move(o));
        }
        finish(b, scene.get(), nullptr);
    });
    if (!b.problems.empty()) throw DataError(b.takeProblems());
    return scene;
}

std::unique_ptr<Object> SceneLoader::buildPrefab(const std::string& name, Engine* engine) {
    Build b;
    if (!hasPrefab(name)) throw DataError({{dataDir_, "", "", "unknown prefab \"" + name + "\""}});
    const Json wrapper = {{"prefab", name}};
    std::unique_ptr<Object> obj;
    b.rootFile = prefabPath(name);
    guarded(b, prefabPath(name), [&] {
        obj = buildObject(wrapper, b, prefabPath(name), "", nullptr, 0);
        finish(b, nullptr, engine);
    });
    if (!b.problems.empty()) throw DataError(b.takeProblems());
    return obj;
}

Object& SceneLoader::instantiate(const std::string& name, Engine& engine, Object* parent) {
    auto obj = buildPrefab(name, &engine);
    if (parent) return parent->addChild(std::move(obj));
    return engine.activeScene().addRoot(std::move(obj));
}

std::vector<DataProblem> SceneLoader::validateScene(const std::string& name) {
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
