#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The local rotation one bone takes in a pose; the bone is a path from the RigBuilder's object.
struct BoneRotation {
    std::string bone;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    static void describe(TypeBuilder<BoneRotation>& t) {
        t.field("bone", &BoneRotation::bone)
            .field("rotation", &BoneRotation::rotation, -3600, 3600);
    }
};

// A pose blended over the animated skeleton by its weight, which stays in 0..1. The RigBuilder
// that lists the rig applies it after the animator has posed the bones.
class PoseRig : public Component {
  public:
    std::vector<BoneRotation> pose;

    static void describe(TypeBuilder<PoseRig>& t) {
        t.field("weight", &PoseRig::weight_).field("pose", &PoseRig::pose);
    }

    float weight() const;
    void setWeight(float weight);

    void awake() override { setWeight(weight_); }

  private:
    float weight_ = 0.0f;
};

}  // namespace engine
