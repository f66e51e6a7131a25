/*
 * Works out where a collider's object sits relative to an object above it, and prints problems
 * with collider data.
 */
#include "engine/physics/WorldMath.h"

#include <iostream>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::physics {

bool relativePose(const Object& o, const Object& top, glm::vec3 p, glm::vec3& position,
                  glm::quat& rotation) {
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    // Each level applies scale, rotation, then position; top adds only its world scale. A child at
    // (1,0,0) under a top scaled by 2 gives (2,0,0). Outputs stay untouched on failure.
    for (const Object* cur = &o; cur != &top; cur = cur->parent()) {
        if (!cur) return false;
        const Transform& t = cur->transform();
        p = t.localRotation() * (t.localScale() * p) + t.localPosition();
        r = t.localRotation() * r;
    }
    position = p * top.transform().lossyScale();
    rotation = r;
    return true;
}

void reportProblem(const Collider& collider, const std::string& problem) {
    const TypeInfo* info = TypeRegistry::instance().infoOf(collider);
    std::cerr << "physics: " << collider.object().path() << ": "
              << (info ? info->name : std::string("Collider")) << ": " << problem << "\n";
}

}  // namespace engine::physics
