#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

Object& Scene::addRoot(std::unique_ptr<Object> object) {
    Object& ref = *object;
    ref.parent_ = nullptr;
    ref.scene_ = this;
    roots_.push_back(std::move(object));
    ref.transform_.parentChanged();
    if (engine_) {
        engine_->touchStructure();
        ref.attachTo(engine_, this);
        if (ref.activeSelf()) engine_->activateTree(ref);
    }
    return ref;
}

Object& Scene::createRoot(std::string name) {
    return addRoot(std::make_unique<Object>(std::move(name)));
}

std::unique_ptr<Object> Scene::removeRoot(Object& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

Object* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->isDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* hit = r->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace engine
