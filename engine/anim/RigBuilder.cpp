#include "engine/anim/RigBuilder.h"

#include <iostream>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace engine {

DIVER_COMPONENT(RigBuilder);

namespace {
void collect(Object& o, std::vector<PoseRig*>& out) {
    if (!o.activeSelf()) return;
    for (PoseRig* r : o.getComponents<PoseRig>())
        if (r->enabled()) out.push_back(r);
    for (auto& ch : o.children()) collect(*ch, out);
}
}  // namespace

std::vector<PoseRig*> RigBuilder::activeRigs() const {
    std::vector<PoseRig*> out;
    for (auto& h : rigs)
        if (Object* root = h.get(); root && root->activeInHierarchy()) collect(*root, out);
    return out;
}

RigBuilder::BoneState* RigBuilder::state(Object& bone) {
    for (auto& s : bones_)
        if (s.bone.get() == &bone) return &s;
    std::erase_if(bones_, [](const BoneState& s) { return !s.bone; });
    const glm::quat now = bone.transform().localRotation();
    bones_.push_back({Handle<Object>(&bone), now, now});
    return &bones_.back();
}

void RigBuilder::warnMissing(const PoseRig& rig, const std::string& bone) {
    const std::string key = rig.object().path() + "|" + bone;
    if (!warned_.insert(key).second) return;
    std::cerr << "RigBuilder on " << object().path() << ": the rig " << rig.object().path()
              << " poses \"" << bone << "\", which finds no bone\n";
}

void RigBuilder::apply() {
    if (const Animator* a = object().getComponent<Animator>(); a && !a->enabled()) return;
    // Start every bone the rigs touched from its unrigged rotation.
    for (auto& s : bones_) {
        Object* bone = s.bone.get();
        if (!bone) continue;
        Transform& t = bone->transform();
        if (t.localRotation() != s.written) s.base = t.localRotation();
        t.setLocalRotation(s.base);
    }
    for (PoseRig* rig : activeRigs()) {
        const float w = rig->weight();
        for (const BoneRotation& b : rig->pose) {
            Object* bone = object().find(b.bone);
            if (!bone) {
                warnMissing(*rig, b.bone);
                continue;
            }
            state(*bone);
            if (w <= 0.0f) continue;
            Transform& t = bone->transform();
            t.setLocalRotation(glm::slerp(t.localRotation(), b.rotation, w));
        }
    }
    for (auto& s : bones_)
        if (Object* bone = s.bone.get()) s.written = bone->transform().localRotation();
}

}  // namespace engine
