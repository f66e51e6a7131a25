/*
 * Blends the poses of the active rigs over the bones' current rotations, once per apply(). Each
 * touched bone has a BoneState with its unrigged rotation and the one last written, so a blend
 * does not build on its own earlier result. links() caches which rigs apply and which objects
 * their bone names find, and refreshes that when the structure, the rig list or a pose's storage
 * changes.
 */
#include "engine/anim/RigBuilder.h"

#include <algorithm>
#include <iostream>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

DIVER_COMPONENT(RigBuilder);

namespace {
// An inactive object hides its whole subtree. Parents come before children, and the rigs blend in
// this order.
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
    // Dropping dead entries moves the later ones, so an index stored in a BoneLink can go stale.
    // The overload below compares the bone before it uses the index.
    std::erase_if(bones_, [](const BoneState& s) { return !s.bone; });
    const glm::quat now = bone.transform().localRotation();
    bones_.push_back({Handle<Object>(&bone), now, now});
    return &bones_.back();
}

RigBuilder::BoneState& RigBuilder::state(BoneLink& link) {
    if (link.state < bones_.size() && bones_[link.state].bone.get() == link.bone)
        return bones_[link.state];
    BoneState* s = state(*link.bone);
    link.state = static_cast<size_t>(s - bones_.data());
    return *s;
}

std::vector<RigBuilder::RigLinks>& RigBuilder::links() {
    // Rigs, their activity and the bones' names and places change only with the structure
    // version; the rig list is data and is compared as well.
    const Engine* engine = object().engine();
    if (!engine || !linked_ || engine->structureVersion() != linkedVersion_ ||
        linkedRigs_ != rigs) {
        // The same bones in the same places: a rig that still applies keeps the ones it found.
        std::vector<RigLinks> kept;
        if (linked_ && object().treeVersion() == linkedTree_) kept.swap(links_);
        links_.clear();
        for (PoseRig* rig : activeRigs()) {
            auto it = std::find_if(kept.begin(), kept.end(),
                                   [&](const RigLinks& l) { return l.rig.get() == rig; });
            if (it != kept.end()) {
                links_.push_back(std::move(*it));
                kept.erase(it);
            } else {
                links_.push_back({Handle<PoseRig>(rig), nullptr, 0, {}});
            }
        }
        linkedRigs_ = rigs;
        linkedVersion_ = engine ? engine->structureVersion() : 0;
        linkedTree_ = object().treeVersion();
        // Without an engine there is no version to compare, so the links are rebuilt on every
        // call.
        linked_ = engine != nullptr;
    }
    for (RigLinks& l : links_) {
        const std::vector<BoneRotation>& pose = l.rig->pose;
        if (l.pose == pose.data() && l.poseSize == pose.size()) continue;
        l.pose = pose.data();
        l.poseSize = pose.size();
        l.bones.assign(pose.size(), {});
        l.registered = false;
        for (size_t i = 0; i < pose.size(); ++i) l.bones[i].bone = object().find(pose[i].bone);
    }
    return links_;
}

void RigBuilder::warnMissing(const PoseRig& rig, const std::string& bone) {
    const std::string key = rig.object().path() + "|" + bone;
    if (!warned_.insert(key).second) return;
    std::cerr << "RigBuilder on " << object().path() << ": the rig " << rig.object().path()
              << " poses \"" << bone << "\", which finds no bone\n";
}

void RigBuilder::apply() {
    // A disabled Animator stops the rigs as well and leaves the bones as they are; with no
    // Animator the rigs still apply.
    if (const Animator* a = object().getComponent<Animator>(); a && !a->enabled()) return;
    // Start every bone the rigs touched from its unrigged rotation.
    for (auto& s : bones_) {
        Object* bone = s.bone.get();
        if (!bone) continue;
        Transform& t = bone->transform();
        // A rotation other than the last written one was set from outside and becomes the new
        // base. Otherwise the old base is put back: from 0 degrees, a 90 degree pose at weight 0.5
        // gives 45 each time, where blending over the result would reach 67.5 on the second.
        if (t.localRotation() != s.written) s.base = t.localRotation();
        t.setLocalRotation(s.base);
    }
    for (RigLinks& l : links()) {
        const PoseRig& rig = *l.rig;
        const float w = rig.weight();
        for (size_t i = 0; i < rig.pose.size(); ++i) {
            const BoneRotation& b = rig.pose[i];
            Object* bone = l.bones[i].bone;
            if (!bone) {
                warnMissing(rig, b.bone);
                continue;
            }
            // A bone's state goes only with the bone, and then the links are found again.
            if (!l.registered) state(l.bones[i]);
            // Tested after the state is stored: registered is set for the whole rig, so a bone
            // skipped at weight 0 would have no base once the weight rises.
            if (w <= 0.0f) continue;
            Transform& t = bone->transform();
            t.setLocalRotation(glm::slerp(t.localRotation(), b.rotation, w));
        }
        l.registered = true;
    }
    // Read back after all rigs, since several may turn one bone and the comparison in the next
    // apply() is exact.
    for (auto& s : bones_)
        if (Object* bone = s.bone.get()) s.written = bone->transform().localRotation();
}

}  // namespace engine
