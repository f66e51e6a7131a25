/*
 * Holds each object's world pose as a cache worked out from its local values, filled only when
 * somebody reads it. Setters turn world values into the parent's space and store them through
 * assign, which marks the subtree stale when the bits change. Reads go through world(), which
 * refreshes rotation and scale from the parent down. World position and matrix have stale flags of
 * their own, so a reader pays only for what it asks.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markStale(bool force) {
    // An already stale transform has only stale descendants, so the walk can stop here and many
    // writes between two reads cost one walk. A new parent forces past this, so the version still
    // changes and the watcher still hears.
    if (stale_ && !force) return;
    stale_ = true;
    ++version_;
    if (watcher_) watcher_->transformMoved(*this);
    for (auto& ch : owner_.children_) ch->transform_.markStale(false);
}

void Transform::refresh() const {
    const Transform* p = parent();
    if (p) {
        // Refreshing the parent first keeps the rule that a fresh transform has a fresh parent,
        // which markStale's early stop relies on.
        const World& up = p->world();
        world_.rotation = up.rotation * localRotation_;
        // Scale multiplies axis by axis and ignores the turn between the two: under a parent
        // scaled (2, 1, 1), a unit child turned 90 degrees about z still reads (2, 1, 1).
        world_.scale = up.scale * localScale_;
    } else {
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
    matrixStale_ = true;
    positionStale_ = true;
}

void Transform::refreshPosition() const {
    // Reads only local values up the tree, which stand while this pose is fresh.
    const Transform* p = parent();
    world_.position = p ? p->transformPoint(localPosition_) : localPosition_;
    positionStale_ = false;
}

void Transform::setPosition(const glm::vec3& p) {
    const Transform* par = parent();
    assign(localPosition_, par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* par = parent();
    assign(localRotation_, glm::normalize(par ? glm::inverse(par->rotation()) * q : q));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // On the right the turn is about the object's own axes; on the left, as below, about the
        // world's.
        assign(localRotation_, glm::normalize(localRotation_ * delta));
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length but zero, which cannot be normalized.
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        assign(localRotation_, glm::normalize(localRotation_ * delta));
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::translate(const glm::vec3& offset, Space space) {
    if (space == Space::Self) {
        // The offset is turned but not scaled: at scale 2, an offset of 1 still moves 1 world
        // unit.
        setPosition(position() + rotation() * offset);
    } else {
        setPosition(position() + offset);
    }
}

glm::mat4 Transform::localToWorldMatrix() const {
    world();  // the matrix is fresh only while the pose is
    if (!matrixStale_) return matrix_;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    matrix_ = p ? p->localToWorldMatrix() * local : local;
    matrixStale_ = false;
    return matrix_;
}

bool Transform::isUnit() const {
    const glm::vec3 zero(0.0f), one(1.0f);
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    // Comparing bits tells -0 from 0, which == would not; transformPoint's shortcut needs offsets
    // of exactly +0.
    return std::memcmp(&localPosition_, &zero, sizeof zero) == 0 &&
           std::memcmp(&localRotation_, &none, sizeof none) == 0 &&
           std::memcmp(&localScale_, &one, sizeof one) == 0;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    glm::vec3 v = p;
    for (const Transform* t = this; t; t = t->parent()) {
        // A unit step's product leaves a finite point as it is but for a -0 coming out +0, which
        // adding its +0 offset does alone.
        if (t->unit_ && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) {
            // Infinite and NaN coordinates take the full product instead, where 0 * inf gives NaN.
            v += t->localPosition_;
            continue;
        }
        v = t->localRotation_ * (t->localScale_ * v) + t->localPosition_;
    }
    return v;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    const Transform* par = parent();
    // The recursion reaches the root first, then each level undoes offset, turn and scale, the
    // reverse of transformPoint's order.
    const glm::vec3 inParent = par ? par->inverseTransformPoint(p) : p;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it reads 0 rather than infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

namespace {
float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative can round up to exactly 360, which
    // the next line brings to 0.
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
}  // namespace

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Rotation matrix R = Ry * Rx * Rz; R[1][2] = -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-r12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::abs(sinPitch) < 0.9999995f) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll 0 the first column is (cos yaw, 0, -sin yaw). At pitch 90, yaw 30 and roll 10
        // read back as yaw 20, the same rotation.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

}  // namespace engine
