#include "engine/scene/SceneBuild.h"

#include <set>
#include <tuple>

#include "engine/core/Engine.h"

namespace engine {

Object* SceneBuild::resolve(const std::string& ref) const {
    if (!ref.empty() && ref[0] == '/') return resolveAbsolute(ref.substr(1));
    if (currentBase) {
        if (ref == "." || ref.empty()) return currentBase;
        return currentBase->find(ref);
    }
    return resolveAbsolute(ref);
}

Object* SceneBuild::resolveAbsolute(const std::string& ref) const {
    if (scene)
        if (Object* o = scene->find(ref)) return o;
    if (engine) return engine->find(ref);
    return nullptr;
}

void SceneBuild::defer(std::function<void(const LoadContext&)> step) {
    steps.push_back({std::move(step), currentBase, *file, *path,
                     typeName ? *typeName + "." + *fieldKey : *fieldKey});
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
        currentBase = s.base;
        try {
            s.fn(*this);
        } catch (const FieldError& e) {
            problem(s.file, s.path, s.field, e.what());
        }
    }
    steps.clear();
}

}  // namespace engine
