#pragma once

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Object;

// On the animated model: blends the pose rigs found under each object of `rigs` (the object
// itself first, then depth first) into the model's bones, in that order, once the animator has
// posed them. Bone paths are relative to this object. Rigs on inactive objects are skipped, and
// nothing is applied while the model's own animator is off.
class RigBuilder : public Component {
  public:
    std::vector<Handle<Object>> rigs;

    static void describe(TypeBuilder<RigBuilder>& t) { t.field("rigs", &RigBuilder::rigs); }

    // The rigs that apply now, in application order.
    std::vector<PoseRig*> activeRigs() const;
    // Each rig turns each of its bones from the rotation it has so far toward the pose's rotation
    // by the rig's weight.
    void apply();

  private:
    // The rotation a bone had before the rigs, and what the rigs left in it: a bone nobody else
    // moved since is blended again from its unrigged rotation, not from last frame's result.
    struct BoneState {
        Handle<Object> bone;
        glm::quat base{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat written{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // One posed bone of a rig, found once: the lookup holds while the model's tree of objects and
    // the rig's pose list do (a pose list replaced or resized is looked up again).
    struct BoneLink {
        Object* bone = nullptr;
        size_t state = 0;  // its place in bones_ when it was last looked at
    };
    struct RigLinks {
        Handle<PoseRig> rig;
        const BoneRotation* pose = nullptr;
        size_t poseSize = 0;
        std::vector<BoneLink> bones;
        bool registered = false;  // every bone found has its state; it keeps it while linked
    };
    BoneState* state(Object& bone);
    BoneState& state(BoneLink& link);
    void warnMissing(const PoseRig& rig, const std::string& bone);
    // The rigs that apply now with their bones, found again only after a change of structure.
    std::vector<RigLinks>& links();

    std::vector<BoneState> bones_;
    std::set<std::string> warned_;
    std::vector<RigLinks> links_;
    std::vector<Handle<Object>> linkedRigs_;  // the rig roots links_ was found from
    uint64_t linkedVersion_ = 0;
    uint64_t linkedTree_ = 0;
    bool linked_ = false;
    AnimationListing listing_{*this};
};

}  // namespace engine
