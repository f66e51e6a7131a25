/*
 * Owns a scene's root objects and keeps each one's rootIndex_ equal to its slot in roots_. Removal
 * only empties the slot, so taking out many roots shifts nothing; compact() closes the holes
 * before the list is searched or reordered. Adding a root to a live scene also attaches its tree
 * to the engine and activates it if its flag is set.
 */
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
    Object::hierarchyChanged();
    ref.scene_ = this;
    pushRoot(std::move(object));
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

void Scene::pushRoot(std::unique_ptr<Object> object) {
    object->rootIndex_ = roots_.size();
    roots_.push_back(std::move(object));
}

std::unique_ptr<Object> Scene::removeRoot(Object& object) {
    const size_t i = object.rootIndex_;
    if (i >= roots_.size() || roots_[i].get() != &object) return nullptr;
    std::unique_ptr<Object> out = std::move(roots_[i]);
    ++holes_;
    while (!roots_.empty() && !roots_.back()) {
        roots_.pop_back();
        --holes_;
    }
    out->scene_ = nullptr;
    return out;
}

// Slides the remaining roots down in order and renumbers them: A, null, C becomes A, C, and C's
// index goes from 2 to 1.
void Scene::compact() const {
    if (holes_ == 0) return;
    size_t n = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (!roots_[i]) continue;
        if (i != n) roots_[n] = std::move(roots_[i]);
        roots_[n]->rootIndex_ = n;
        ++n;
    }
    roots_.resize(n);
    holes_ = 0;
}

Object* Scene::find(std::string_view path) const {
    compact();
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->isDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss below one root goes on to the next of the same name, unlike Object::find, which
        // settles on the first matching child.
        if (Object* hit = r->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace engine
