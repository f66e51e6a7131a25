/*
 * Resolves object references and runs the steps that must wait until the objects of a file exist.
 * While the file is read, defer stores each step with its context; finish then runs them in order,
 * and resolve looks up their targets through currentBase, scene and engine. A lookup that runs
 * into a deferred object leaves it in waitingOn, which finish reads to hand the step over.
 */
#include "engine/scene/SceneBuild.h"

#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/scene/DeferredInstance.h"

namespace engine {

namespace {
// Object::find that builds no deferred object: one in the way is reported in `waitingOn`.
Object* findBuilt(Object& from, std::string_view path, Object*& waitingOn) {
    Object* at = &from;
    while (!path.empty() && at) {
        // Checked only while some path is left, so a deferred object can itself be the target.
        // With Menu deferred, "Menu" returns it, while "Menu/Title" returns null and reports Menu.
        if (at->deferredBuild()) {
            waitingOn = at;
            return nullptr;
        }
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Object* next = nullptr;
        for (auto& ch : at->children())
            if (ch->name() == part && !ch->isDestroyed()) {
                next = ch.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Scene::find, the same way.
Object* findBuilt(const Scene& scene, std::string_view path, Object*& waitingOn) {
    const size_t slash = path.find('/');
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : scene.roots()) {
        if (r->name() != path.substr(0, slash) || r->isDestroyed()) continue;
        if (Object* hit = findBuilt(*r, rest, waitingOn)) return hit;
        // A deferred root stops the search; a plain miss goes on to the next root of the same
        // name.
        if (waitingOn) return nullptr;
    }
    return nullptr;
}
}  // namespace

Object* SceneBuild::resolve(const std::string& ref) const {
    if (!ref.empty() && ref[0] == '/') return resolveAbsolute(ref.substr(1));
    if (currentBase) {
        if (ref == "." || ref.empty()) return currentBase;
        return currentBase->find(ref);
    }
    return resolveAbsolute(ref);
}

Object* SceneBuild::resolveAbsolute(const std::string& ref) const {
    if (scene && mayWait) {
        if (Object* o = findBuilt(*scene, ref, waitingOn)) return o;
        // Null means "not yet" here, so the engine's scenes are not tried.
        if (waitingOn) return nullptr;
    } else if (scene) {
        if (Object* o = scene->find(ref)) return o;
    }
    if (engine) return engine->find(ref);
    return nullptr;
}

void SceneBuild::defer(std::function<void(const LoadContext&)> step) {
    // The context pointers change with each field read, so their texts are copied into the step.
    // file, path and fieldKey must be set by now; typeName may be null.
    steps.push_back({std::move(step), currentBase, *file, *path,
                     typeName ? *typeName + "." + *fieldKey : *fieldKey, component});
}

void SceneBuild::problem(const std::string& f, const std::string& p, const std::string& fld,
                         const std::string& reason) {
    problems.push_back({f, p, fld, reason});
}

std::vector<DataProblem> SceneBuild::takeProblems() {
    std::vector<DataProblem> out;
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
    for (auto& p : problems)
        if (seen.insert({p.file, p.path, p.field, p.reason}).second) out.push_back(std::move(p));
    problems.clear();
    return out;
}

void SceneBuild::finish(Scene* builtScene, Engine* liveEngine) {
    scene = builtScene;
    engine = liveEngine;
    for (auto& s : steps) {
        waitingOn = nullptr;
        run(s);
        if (!waitingOn) continue;
        if (auto* later = dynamic_cast<DeferredInstance*>(waitingOn->deferredBuild())) {
            later->wait(std::move(s));
            continue;
        }
        // Deferred by something else: built now.
        waitingOn = nullptr;
        // With waiting off, resolveAbsolute takes the Scene::find branch, so the second run cannot
        // be put off again.
        mayWait = false;
        run(s);
        mayWait = true;
    }
    steps.clear();
}

void SceneBuild::run(Step& s) {
    currentBase = s.base;
    try {
        s.fn(*this);
    } catch (const FieldError& e) {
        // A step that has to wait fails for lack of its target, but it runs again later, so its
        // error does not count yet.
        if (!waitingOn) problem(s.file, s.path, s.field, e.what());
    }
}

}  // namespace engine
