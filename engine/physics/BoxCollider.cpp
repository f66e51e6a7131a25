/*
 * Turns a box's size and its object's scale into a Bullet box, with the volume and inner radius
 * that go with it.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

DIVER_COMPONENT(BoxCollider);

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("center", &BoxCollider::center, -100000, 100000)
        .field("size", &BoxCollider::size, 0, 1000);
}

std::unique_ptr<physics::Shape> BoxCollider::buildShape(const glm::vec3& scale,
                                                        std::string& problem) const {
    // Asking for >= and negating the whole also turns away NaN, which fails every comparison.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        problem = "size: every side must be 0 or more";
        return nullptr;
    }
    // A flat box keeps a sliver of thickness so that contacts stay well defined.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(0.0005f));
    const float smallest = std::min({half.x, half.y, half.z});
    auto s = std::make_unique<physics::Shape>();
    auto box = std::make_unique<btBoxShape>(physics::toBt(half));
    // The margin must stay well inside the thinnest side: a half side of 0.0005 gets at most
    // 0.0001.
    box->setMargin(std::min(btScalar(CONVEX_DISTANCE_MARGIN), btScalar(0.2f * smallest)));
    s->shape = std::move(box);
    // The sides are halves, hence 8: a unit cube gives 8 * 0.125 = 1.
    s->volume = 8.0f * half.x * half.y * half.z;
    s->innerRadius = smallest;
    return s;
}

}  // namespace engine
