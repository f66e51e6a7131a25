/*
 * Checks a capsule's fields, applies the object's scale and builds the Bullet capsule for its
 * axis, with matching volume and inner radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

DIVER_COMPONENT(CapsuleCollider);

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("center", &CapsuleCollider::center, -100000, 100000)
        .field("radius", &CapsuleCollider::radius, 0, 1000)
        .field("height", &CapsuleCollider::height, 0, 1000)
        .field("direction", &CapsuleCollider::direction, 0, 2);
}

std::unique_ptr<physics::Shape> CapsuleCollider::buildShape(const glm::vec3& scale,
                                                            std::string& problem) const {
    // This must come before direction is used as an index into the scale below.
    if (direction < 0 || direction > 2) {
        problem = "direction: " + std::to_string(direction) + " is not an axis (0, 1 or 2)";
        return nullptr;
    }
    if (!(radius >= 0.0f && height >= 0.0f)) {
        problem = "radius and height must be 0 or more";
        return nullptr;
    }
    const glm::vec3 a = glm::abs(scale);
    // The remainders pick the two axes across the capsule: direction 1 gives z and x. The larger
    // scale wins, since the cross-section stays round.
    const float across = std::max(a[(direction + 1) % 3], a[(direction + 2) % 3]);
    // At scale 1, radius 0.5 and height 2 leave a straight part of 1. A height below the two caps
    // leaves 0, a sphere of radius r.
    const float r = std::max(radius * across, 0.0005f);
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(height * a[direction] - 2.0f * r, 0.0f);
    auto s = std::make_unique<physics::Shape>();
    if (direction == 0) {
        s->shape = std::make_unique<btCapsuleShapeX>(r, straight);
    } else if (direction == 1) {
        s->shape = std::make_unique<btCapsuleShape>(r, straight);
    } else {
        s->shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    const float pi = glm::pi<float>();
    // A cylinder plus the two caps as one sphere: r 0.5 and straight 1 give about 0.785 + 0.524 =
    // 1.309.
    s->volume = pi * r * r * straight + 4.0f / 3.0f * pi * r * r * r;
    s->innerRadius = r;
    return s;
}

}  // namespace engine
