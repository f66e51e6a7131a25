/*
 * Builds a tree of objects from scene and prefab JSON, with build() calling itself for children
 * and for prefab roots. Each object starts new or as a prefab copy, then takes its own fields, its
 * children and last its overrides, so later steps win over earlier ones. Bad data is reported to
 * b_ and the build goes on with the rest, so one load can report many problems. b_ also holds the
 * counters, the chain of open prefabs, the steps left for later and, set by reading(), the field
 * being read.
 */
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>
#include <iterator>
#include <typeindex>

#include "engine/scene/DeferredInstance.h"
#include "engine/scene/NumberRange.h"
#include "engine/scene/SceneBuild.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
constexpr int maxPrefabDepth = 16;
// Nesting past these limits is a broken file; they keep the recursive build and the error
// messages well inside the stack.
constexpr int maxObjectDepth = 64;
// Each prefab copy is a whole tree, so a few prefabs that place each other twice grow
// exponentially; a scene of this many objects is a mistake.
constexpr int maxObjects = 50000;

// A top-level object has no leading slash: "" and "Hut" give "Hut", then "Hut" and "Door" give
// "Hut/Door".
std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

// Decides whether one more object may be built, and counts it. An entry that places a prefab
// passes here twice, once for itself and once for the prefab's root, so it uses two objects and
// two levels of depth.
bool ObjectBuilder::admits(const Json& j, const std::string& file, const std::string& parentPath) {
    // Silent, because the problem was reported when the limit was passed; otherwise each remaining
    // object would repeat it.
    if (b_.tooManyObjects) return false;
    if (!j.is_object()) {
        b_.problem(file, parentPath, "children", "each object must be a JSON object");
        return false;
    }
    if (b_.objectDepth >= maxObjectDepth) {
        b_.problem(file, parentPath, "children",
                   "objects nest deeper than " + std::to_string(maxObjectDepth) + " levels");
        return false;
    }
    // The 50000th object still passes and the next one sets the flag. The count spans all prefab
    // copies, so the problem names the root file and not the file being read.
    if (++b_.objects > maxObjects) {
        b_.tooManyObjects = true;
        b_.problem(b_.rootFile, "", "",
                   "expands to more than " + std::to_string(maxObjects) +
                       " objects (prefabs that place each other?)");
        return false;
    }
    return true;
}

// Returns null when the object is refused or its prefab cannot be placed; the callers then leave
// it out. base is the object that references are relative to, and is null while a prefab's root is
// being built.
std::unique_ptr<Object> ObjectBuilder::build(const Json& j, const std::string& file,
                                             const std::string& parentPath, Object* base,
                                             int depth) {
    if (loader_.deferHidden_ && b_.sceneFile && file == b_.rootFile)
        if (auto standIn = DeferredInstance::standIn(loader_, j, file, parentPath)) return standIn;
    if (!admits(j, file, parentPath)) return nullptr;
    ++b_.objectDepth;
    // Lowers the depth again on each way out, including the early return for a failed prefab and
    // an exception. Without it, later siblings would seem to lie deeper than they do.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{b_.objectDepth};
    std::string name = "Object";
    if (j.contains("name")) {
        if (j["name"].is_string())
            name = j["name"].get<std::string>();
        else
            b_.problem(file, parentPath, "name",
                       "expected a string, got " + detail::shown(j["name"]));
    }
    // Needed before the prefab is placed, so that its problems can name a path. With no "name",
    // the prefab root's name then replaces the default: "Yard/Object" becomes "Yard/Hut" for a
    // root called Hut.
    std::string path = childPath(parentPath, name);
    std::unique_ptr<Object> obj;
    if (j.contains("prefab")) {
        obj = placePrefab(j, file, path, depth);
        if (!obj) return nullptr;
        if (j.contains("name"))
            obj->setName(name);
        else
            path = childPath(parentPath, obj->name());
    } else {
        obj = std::make_unique<Object>(name);
    }
    // Runs after the prefab is built, so the fields of the placing entry replace the prefab's
    // values.
    applyObjectFields(*obj, j, file, path, base);
    if (j.contains("children")) addChildren(*obj, j["children"], file, path, base, depth);
    // Children are in place by now, so an override path can reach them. Entries apply in array
    // order: a later one can address an object that an earlier one added.
    if (j.contains("overrides")) {
        if (!j["overrides"].is_array()) {
            b_.problem(file, path, "overrides", "expected an array");
        } else {
            for (auto& oj : j["overrides"]) applyOverride(*obj, oj, file, path, base, depth);
        }
    }
    return obj;
}

// Needs "prefab" to be present in j, which build() has checked, since operator[] on a const JSON
// value must not be given a missing key.
std::unique_ptr<Object> ObjectBuilder::placePrefab(const Json& j, const std::string& file,
                                                   const std::string& path, int depth) {
    if (!j["prefab"].is_string()) {
        b_.problem(file, path, "prefab", "expected a prefab name");
        return nullptr;
    }
    const std::string prefab = j["prefab"].get<std::string>();
    const std::string ppath =
        loader_.hasPrefab(prefab) ? loader_.prefabPath(prefab) : std::string{};
    if (ppath.empty()) {
        b_.problem(file, path, "prefab", "unknown prefab \"" + prefab + "\"");
        return nullptr;
    }
    // The chain holds the prefabs being built at this moment, so A placing B placing A is caught
    // and shown as "A > B > A". Two copies of A side by side are fine, as the first is taken off
    // before the second starts.
    if (std::find(b_.prefabChain.begin(), b_.prefabChain.end(), prefab) != b_.prefabChain.end()) {
        std::string chain;
        for (auto& p : b_.prefabChain) chain += p + " > ";
        b_.problem(file, path, "prefab",
                   "prefab \"" + prefab + "\" includes itself (" + chain + prefab + ")");
        return nullptr;
    }
    // Depth grows by one for each prefab inside another and stays the same for plain children.
    // Cycles are caught above, so this stops long chains of different prefabs.
    if (depth > maxPrefabDepth) {
        b_.problem(file, path, "prefab",
                   "prefabs nest deeper than " + std::to_string(maxPrefabDepth) + " levels");
        return nullptr;
    }
    const Json* pj = loader_.readJson(ppath, b_.problems);
    if (!pj) return nullptr;
    if (!pj->contains("root")) {
        b_.problem(ppath, "", "root", "a prefab file needs a \"root\" object");
        return nullptr;
    }
    // The prefab's own references are relative to its root, which does not exist yet.
    const size_t firstStep = b_.steps.size();
    b_.prefabChain.push_back(prefab);
    // The empty parent path makes problems inside the prefab name places within its own file.
    std::unique_ptr<Object> obj = build((*pj)["root"], ppath, "", nullptr, depth + 1);
    b_.prefabChain.pop_back();
    if (!obj) return nullptr;
    // Only steps added by this build are visited: with 5 before and 8 after, those at 5, 6 and 7.
    // A nested prefab has already set its own root as base, and the null check keeps this outer
    // root from replacing it.
    for (size_t i = firstStep; i < b_.steps.size(); ++i)
        if (!b_.steps[i].base) b_.steps[i].base = obj.get();
    return obj;
}

// Changes an object below the placed one, or the placed one itself when "path" is missing, empty
// or ".". One entry may add components and children and also set fields.
void ObjectBuilder::applyOverride(Object& obj, const Json& oj, const std::string& file,
                                  const std::string& path, Object* base, int depth) {
    const bool adds = oj.is_object() && (oj.contains("components") || oj.contains("children"));
    if (!oj.is_object() || (!adds && !oj.contains("set")) ||
        (oj.contains("set") && !oj["set"].is_object())) {
        b_.problem(file, path, "overrides",
                   "each override needs a \"set\" object, \"components\" or \"children\"");
        return;
    }
    if (oj.contains("path") && !oj["path"].is_string()) {
        b_.problem(file, path, "overrides",
                   "\"path\" must be an object path, got " + detail::shown(oj["path"]));
        return;
    }
    const std::string sub = oj.value("path", std::string{});
    Object* target = sub.empty() || sub == "." ? &obj : obj.find(sub);
    // Made before the null check, so the problem for a missing target names the full place that
    // was looked for.
    const std::string tpath = sub.empty() ? path : path + "/" + sub;
    if (!target) {
        b_.problem(file, tpath, "overrides", "no object at \"" + sub + "\"");
        return;
    }
    // Components come before "set", so the same entry can add a component and then set its fields.
    if (oj.contains("components")) addComponents(*target, oj["components"], file, tpath, base);
    if (oj.contains("children")) addChildren(*target, oj["children"], file, tpath, base, depth);
    if (!oj.contains("set")) return;
    if (oj.contains("component"))
        overrideComponent(*target, oj, file, tpath, base);
    else
        applyObjectFields(*target, oj["set"], file, tpath, base);
}

void ObjectBuilder::overrideComponent(Object& target, const Json& oj, const std::string& file,
                                      const std::string& path, Object* base) {
    const std::string type =
        oj["component"].is_string() ? oj["component"].get<std::string>() : std::string{};
    const TypeInfo* info = TypeRegistry::instance().find(type);
    Component* comp = nullptr;
    if (info)
        for (auto& c : target.components()) {
            const Component& each = *c;
            // Compares the exact runtime type, so a component of a derived type does not match. Of
            // several with the same type, the first is changed.
            if (!comp && std::type_index(typeid(each)) == info->type) comp = c.get();
        }
    // An unknown type also ends here, because comp stays null without info; past this point info
    // can be dereferenced.
    if (!comp) {
        b_.problem(file, path, type, "no component \"" + type + "\" to override");
        return;
    }
    setFields(*comp, *info, oj["set"], file, path, base, false);
}

void ObjectBuilder::addChildren(Object& parent, const Json& list, const std::string& file,
                                const std::string& path, Object* base, int depth) {
    if (!list.is_array()) {
        b_.problem(file, path, "children", "expected an array");
        return;
    }
    // A child that fails to build is skipped and its siblings are still added.
    for (auto& cj : list)
        if (auto child = build(cj, file, path, base, depth)) parent.addChild(std::move(child));
}

// Serves both a whole object entry and the "set" of an override. Both callers have checked that j
// is a JSON object.
void ObjectBuilder::applyObjectFields(Object& o, const Json& j, const std::string& file,
                                      const std::string& path, Object* base) {
    static const char* known[] = {"name",  "tag",        "active",   "position", "rotation",
                                  "scale", "components", "children", "prefab",   "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool ok = std::any_of(std::begin(known), std::end(known),
                                    [&](const char* k) { return it.key() == k; });
        if (!ok) b_.problem(file, path, it.key(), "unknown object field");
    }
    // Static because reading() keeps the address of the key and not a copy.
    static const std::string objectField = "object";
    reading(file, path, base, nullptr, objectField, nullptr);
    // Returns true only when the key is present and its value was read, so a missing or bad value
    // leaves the object's current one untouched.
    auto read = [&](const char* key, auto& value) -> bool {
        if (!j.contains(key)) return false;
        try {
            using V = std::decay_t<decltype(value)>;
            FieldCodec<V>::read(value, j[key], b_);
            return true;
        } catch (const FieldError& e) {
            b_.problem(file, path, key, e.what());
            return false;
        } catch (const Json::exception& e) {
            b_.problem(file, path, key, e.what());
            return false;
        }
    };
    std::string text;
    if (read("tag", text)) o.setTag(text);
    bool active = true;
    if (read("active", active)) o.setActive(active);
    // In metres and degrees: far beyond the levels' size the transforms' arithmetic loses its
    // precision and a dive never reaches the water.
    auto inRange = [&](const char* key, NumberRange r) {
        // A missing key counts as in range, and read() then returns false for it. A position of
        // [0, 200000, 0] is reported as "[1]: expected a number from -100000 to 100000, got
        // 200000".
        const std::optional<std::string> why =
            j.contains(key) ? numbersProblem(j[key], r) : std::nullopt;
        if (why) b_.problem(file, path, key, *why);
        return !why;
    };
    glm::vec3 v;
    if (inRange("position", objectPlace) && read("position", v)) o.transform().setLocalPosition(v);
    glm::quat q;
    // The range is checked on the degrees in the data, before the codec turns them into a
    // quaternion.
    if (inRange("rotation", objectTurn) && read("rotation", q)) o.transform().setLocalRotation(q);
    if (inRange("scale", objectScale) && read("scale", v)) o.transform().setLocalScale(v);
    // Has to follow the read() calls above: setFields() replaces the context that reading() stored
    // for the object's own fields.
    if (j.contains("components")) addComponents(o, j["components"], file, path, base);
}

void ObjectBuilder::addComponents(Object& o, const Json& list, const std::string& file,
                                  const std::string& path, Object* base) {
    if (!list.is_array()) {
        b_.problem(file, path, "components", "expected an array");
        return;
    }
    for (auto& cj : list) addComponent(o, cj, file, path, base);
}

void ObjectBuilder::addComponent(Object& o, const Json& j, const std::string& file,
                                 const std::string& path, Object* base) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        b_.problem(file, path, "components", "each component needs a \"type\" string");
        return;
    }
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) {
        b_.problem(file, path, type, "unknown component type \"" + type + "\"");
        return;
    }
    // The component joins the object before its fields are read, so it stays there even when some
    // of them are reported as bad.
    Component& c = o.addComponent(info->create(), info->hooks);
    setFields(c, *info, j, file, path, base, true);
}

// skipReserved is true for a component entry, where "type" names the component's type. In an
// override's "set" it is false, and "type" is looked up like any other field.
void ObjectBuilder::setFields(Component& c, const TypeInfo& info, const Json& fields,
                              const std::string& file, const std::string& path, Object* base,
                              bool skipReserved) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        auto fieldName = [&] { return info.name + "." + key; };
        if (skipReserved && key == "type") continue;
        // Handled for every component type ahead of the lookup, so a described field called
        // "enabled" would not be reached.
        if (key == "enabled") {
            if (!it->is_boolean())
                b_.problem(file, path, fieldName(),
                           "expected a boolean, got " + detail::shown(*it));
            else
                c.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = info.field(key);
        if (!f) {
            b_.problem(file, path, fieldName(), "unknown field");
            continue;
        }
        // Must come before the read, which is handed b_ and finds the current field there.
        reading(file, path, base, &info.name, key, &c);
        try {
            // Checks a bounded field's range before the value is written. The handlers sit inside
            // the loop, so one bad field does not stop those after it.
            f->read(&c, it.value(), b_);
        } catch (const FieldError& e) {
            b_.problem(file, path, fieldName(), e.what());
        } catch (const Json::exception& e) {
            b_.problem(file, path, fieldName(), e.what());
        }
    }
}

// Stores addresses, so the strings passed in must outlive the reads that follow. Each call
// replaces the whole context; typeName and c are null for an object's own fields.
void ObjectBuilder::reading(const std::string& file, const std::string& path, Object* base,
                            const std::string* typeName, const std::string& key, Component* c) {
    b_.component = c;
    b_.currentBase = base;
    b_.file = &file;
    b_.path = &path;
    b_.typeName = typeName;
    b_.fieldKey = &key;
}

}  // namespace engine
