/*
 * Builds a Bullet sphere from the radius and the object's scale, with the volume and inner radius
 * that WorldImpl::rebuildBody uses to share out mass and to sweep.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

DIVER_COMPONENT(SphereCollider);

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.field("center", &SphereCollider::center, -100000, 100000)
        .field("radius", &SphereCollider::radius, 0, 1000);
}

std::unique_ptr<physics::Shape> SphereCollider::buildShape(const glm::vec3& scale,
                                                           std::string& problem) const {
    // Written as a negation so that NaN fails too.
    if (!(radius >= 0.0f)) {
        problem = "radius: " + std::to_string(radius) + " is below 0";
        return nullptr;
    }
    const glm::vec3 a = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; radius 0 gives 0.0005.
    const float r = std::max(radius * std::max({a.x, a.y, a.z}), 0.0005f);
    auto s = std::make_unique<physics::Shape>();
    s->shape = std::make_unique<btSphereShape>(r);
    s->volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    s->innerRadius = r;
    return s;
}

}  // namespace engine
