/*
 * Keeps the object tree consistent while nodes are switched, moved, reordered and filled in. Each
 * object is owned by its parent's child list or its scene's root list, and a move takes that
 * ownership out, links it elsewhere, then updates the transform, the engine pointer and the
 * activation in that order. Changes are announced through counters: a global epoch for cached
 * activity, a tree version up the parent chain, and the engine's structure version.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

void Object::setName(std::string name) {
    name_ = std::move(name);
    if (parent_) parent_->childrenChanged();
}

// Bumps this object and each ancestor, because a path looked up from any of them may run through
// the changed list.
void Object::childrenChanged() {
    for (Object* o = this; o; o = o->parent_) ++o->treeVersion_;
}

// Asking the parent fills its cache too, so after one epoch change the siblings' checks stop at
// the parent instead of climbing to the root.
void Object::cacheActive() const {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy());
    activeEpoch_ = hierarchyEpoch_;
}

void Object::buildDeferred() const {
    // Moved out first: the build reads this object's parts through the same accessors.
    std::unique_ptr<DeferredBuild> build = std::move(deferred_);
    build->build(const_cast<Object&>(*this));
}

// The engine hears only of a change in effective activity: under an inactive parent, `was` and
// `now` are both false and just the flag changes. A deferred object is built before the flag
// flips, so its parts exist by the time activateTree sees it.
void Object::setActive(bool active) {
    if (active == active_) return;
    if (active) ensureBuilt();
    const bool was = activeInHierarchy();
    active_ = active;
    hierarchyChanged();
    if (!engine_ || destroyed_) return;
    const bool now = activeInHierarchy();
    if (!was && now) engine_->activateTree(*this);
    if (was && !now) engine_->deactivateTree(*this);
}

// Only a root carries scene_; below it the pointer is null, hence the climb.
Scene* Object::scene() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

Object* Object::child(size_t index) const {
    ensureBuilt();
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t Object::siblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == this) return i;
    } else if (scene_) {
        // A root knows its own place, so no search is needed, but rootIndex_ is read only after
        // the scene has compacted its list.
        scene_->compact();
        return rootIndex_;
    }
    return 0;
}

void Object::setSiblingIndex(size_t index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;
    if (!parent_) scene_->compact();
    const size_t from = siblingIndex();
    // The index is the place after the move. In [A, B, C], moving A to 1 erases it, leaving [B,
    // C], then inserts it at 1 for [B, A, C]. An index of 9 is clamped to 2, the end of the
    // shortened list.
    index = std::min(index, list->size() - 1);
    auto moved = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<long>(from));
    list->insert(list->begin() + static_cast<long>(index), std::move(moved));
    if (parent_) {
        parent_->childrenChanged();
    } else {
        // The erase and insert shift the roots between the two places, so the stored indices are
        // written anew.
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->rootIndex_ = i;
    }
    if (engine_) engine_->touchStructure();
}

// An empty path returns this object. "Label/Stars" first matches a child "Label", then looks for
// "Stars" below it. The first live child with the name is taken and there is no backtracking, so a
// second "Label" is not searched.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        at->ensureBuilt();
        for (auto& ch : at->children_)
            if (ch->name_ == part && !ch->destroyed_) {
                next = ch.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::attachTo(Engine* engine, Scene* scene) {
    engine_ = engine;
    if (!parent_) scene_ = scene;
    for (auto& ch : children_) ch->attachTo(engine, nullptr);
}

// Hands the owning pointer to the caller, who must store it, or the object dies with it. The
// result is null when neither a parent nor a scene holds the object. The parent is notified before
// parent_ is cleared, while it can still be reached.
std::unique_ptr<Object> Object::detach() {
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        if (it != sib.end()) {
            self = std::move(*it);
            sib.erase(it);
        }
        parent_->childrenChanged();
        parent_ = nullptr;
        hierarchyChanged();
        transform_.parentChanged();
    } else if (scene_) {
        self = scene_->removeRoot(*this);
    }
    scene_ = nullptr;
    return self;
}

Object& Object::addChild(std::unique_ptr<Object> child, bool keepWorldPose) {
    Object& ref = *child;
    // The world pose depends on the parent, so it is read before parent_ changes.
    glm::vec3 pos = ref.transform_.position();
    glm::quat rot = ref.transform_.rotation();
    glm::vec3 scale = ref.transform_.lossyScale();
    // An object that has no engine yet counts as inactive, so joining an active tree activates it
    // at the end.
    const bool wasActive = ref.engine_ && ref.activeInHierarchy();
    ref.parent_ = this;
    hierarchyChanged();
    ref.scene_ = nullptr;
    children_.push_back(std::move(child));
    childrenChanged();
    ref.transform_.parentChanged();
    if (keepWorldPose) {
        ref.transform_.setPosition(pos);
        ref.transform_.setRotation(rot);
        const glm::vec3 ps = transform_.lossyScale();
        // World scale 2 under a parent of scale 4 gives local scale 0.5. A parent scale of 0
        // cannot be divided out, so the world value is used unchanged.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        ref.transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    ref.attachTo(engine_, nullptr);
    if (engine_) {
        engine_->touchStructure();
        ref.tellMoved();
    }
    // Comes last, since it needs the new engine pointer and the new parent's activity.
    ref.propagateActivation(wasActive);
    return ref;
}

void Object::propagateActivation(bool wasActive) {
    if (!engine_) return;
    const bool now = activeInHierarchy();
    if (!wasActive && now) engine_->activateTree(*this);
    if (wasActive && !now) engine_->deactivateTree(*this);
}

void Object::tellMoved() {
    // Looping by index rather than iterator lets a hierarchyMoved() that appends components leave
    // the loop valid.
    forEachBuilt([](Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->hierarchyMoved();
    });
}

Object& Object::createChild(std::string name) {
    return addChild(std::make_unique<Object>(std::move(name)));
}

// A null parent makes the object a root of the scene it is already in. The scene, activity and
// world pose are read first, because detach() clears the links they come from. A move between two
// active parents ends with no activation call, as the activity is the same before and after.
void Object::setParent(Object* newParent, bool keepWorldPose) {
    if (newParent == parent_ || destroyed_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    Engine* engine = engine_;
    Scene* scene = this->scene();
    const bool wasActive = engine && activeInHierarchy();
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    std::unique_ptr<Object> self = detach();
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        hierarchyChanged();
        newParent->children_.push_back(std::move(self));
        newParent->childrenChanged();
    } else if (scene) {
        scene->pushRoot(std::move(self));
        scene_ = scene;
    }
    transform_.parentChanged();
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    attachTo(newParent ? newParent->engine_ : engine, newParent ? nullptr : scene);
    if (engine_) {
        engine_->touchStructure();
        tellMoved();
    }
    propagateActivation(wasActive);
}

// The name and active flag stay this object's own. `from` is left without components or children.
void Object::takeParts(Object& from) {
    tag_ = from.tag_;
    transform_.setLocalPosition(from.transform_.localPosition());
    transform_.setLocalRotation(from.transform_.localRotation());
    transform_.setLocalScale(from.transform_.localScale());
    std::vector<std::unique_ptr<Component>> components = std::move(from.components_);
    from.components_.clear();
    for (auto& c : components) {
        // Read before the pointer is moved away. Passing the hooks on keeps the known set; the
        // default would be AllFrameHooks.
        const uint8_t hooks = c->hooks_;
        addComponent(std::move(c), hooks);
    }
    std::vector<std::unique_ptr<Object>> children = std::move(from.children_);
    from.children_.clear();
    from.childrenChanged();
    // Without keepWorldPose the children keep their local poses, which suit a parent that has just
    // taken over the same local pose.
    for (auto& ch : children) addChild(std::move(ch));
}

Component& Object::addComponent(std::unique_ptr<Component> component, uint8_t hooks) {
    Component& ref = *component;
    ref.object_ = this;
    ref.hooks_ = hooks;
    components_.push_back(std::move(component));
    // The owner and hooks are already set, and the component is in the list, when the engine is
    // told of it.
    if (engine_) engine_->componentAdded(ref);
    return ref;
}

}  // namespace engine
