/*
 * Turns a click on this object into a call on a component of the target object, with the clicked
 * object as the argument. Nothing is cached: receiver() looks up the type, the method and the live
 * component by name at every click, and problem() repeats those lookups to say which one failed.
 * The check registered at the end runs problem() over object trees, so a broken binding can be
 * reported before anyone clicks it.
 */
#include "engine/ui/ClickBinding.h"

#include <iostream>

#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

DIVER_COMPONENT(ClickBinding);

void ClickBinding::describe(TypeBuilder<ClickBinding>& t) {
    t.field("target", &ClickBinding::target)
        .field("component", &ClickBinding::component)
        .field("method", &ClickBinding::method);
}

Component* ClickBinding::receiver(const std::function<void(Component&, Object&)>** call) const {
    const TypeInfo* info = TypeRegistry::instance().find(component);
    Object* to = target.get();
    if (!info || !to) return nullptr;
    auto it = info->objectMethods.find(method);
    if (it == info->objectMethods.end()) return nullptr;
    // The match is on the exact dynamic type, so a component of a class derived from the named one
    // is passed over. With several matches the first live one takes the call.
    for (auto& c : to->components()) {
        if (const Component& comp = *c;
            comp.isAlive() && std::type_index(typeid(comp)) == info->type) {
            if (call) *call = &it->second;
            return c.get();
        }
    }
    return nullptr;
}

// Must cover each case in which receiver() returns nullptr, since onPointerClick prints this text
// whenever that happens. Keep the "field: reason" form too, because checkTree splits on the first
// ": ".
std::string ClickBinding::problem() const {
    const TypeInfo* info = TypeRegistry::instance().find(component);
    if (!info) return "component: no component type \"" + component + "\"";
    if (!info->objectMethods.count(method)) {
        if (info->methods.count(method))
            return "method: " + component + "." + method + " takes no object";
        return "method: " + component + " has no method \"" + method + "\" taking an object";
    }
    if (!target) return "target: no object";
    if (!receiver(nullptr)) return "target: \"" + target->path() + "\" has no " + component;
    return {};
}

void ClickBinding::onPointerClick(const PointerEvent&) {
    const std::function<void(Component&, Object&)>* call = nullptr;
    Component* c = receiver(&call);
    if (!c) {
        std::clog << "click on \"" << object().path() << "\": ClickBinding." << problem() << "\n";
        return;
    }
    (*call)(*c, object());
}

namespace {

// A prefab's bindings to scene objects resolve only inside a scene, so there an unset target is
// no fault.
void checkTree(const Object& object, const std::string& file, bool prefab,
               std::vector<DataProblem>& out) {
    for (auto& c : object.components()) {
        const auto* binding = dynamic_cast<const ClickBinding*>(c.get());
        if (!binding || (prefab && !binding->target)) continue;
        const std::string problem = binding->problem();
        if (problem.empty()) continue;
        const size_t colon = problem.find(": ");
        // "target: no object" has its colon at 6, giving the field "ClickBinding.target" and the
        // message "no object".
        out.push_back({file, object.path(), "ClickBinding." + problem.substr(0, colon),
                       problem.substr(colon + 2)});
    }
    for (auto& child : object.children()) checkTree(*child, file, prefab, out);
}

// `diver validate` checks that every binding reaches a method taking an object.
const bool clickBindingRegistered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        DataChecks::forEachTree(loader, checkTree, problems);
    });

}  // namespace

}  // namespace engine
