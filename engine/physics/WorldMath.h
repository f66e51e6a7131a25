#pragma once

// Small helpers shared by the physics world's .cpp files.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class Collider;

namespace physics {

constexpr int everything = -1;  // Bullet filter group and mask: PairFilter decides instead

template <class T>
void eraseOne(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& v, const T* value) {
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == value; });
    if (it != v.end()) v.erase(it);
}

// The point `p` of `o` and the axes of `o` in the unscaled frame of its ancestor `top`; false
// when `top` is not `o` or above it.
bool relativePose(const Object& o, const Object& top, glm::vec3 p, glm::vec3& position,
                  glm::quat& rotation);

// Bullet damping for a drag per second: the speed falls by the factor e^-drag each second.
inline float dampingOf(float drag) {
    return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}

// Prints a data problem of a collider with its object path and type.
void reportProblem(const Collider& collider, const std::string& problem);

}  // namespace physics
}  // namespace engine
