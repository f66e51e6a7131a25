#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent.
// Axes: x right, y up, z forward. Euler angles in degrees apply roll about z, then pitch about x,
// then yaw about y (rotation = yaw * pitch * roll) and read back in [0, 360).
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = fromEuler(degrees); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    // Turns by Euler angles about the object's own axes (Self) or the world axes.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(rotation()) * d;
    }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

  private:
    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
