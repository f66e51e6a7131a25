#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;
class Transform;

enum class Space { Self, World };

// Hears when a transform's world pose may have changed: at the first change after each read of
// it, so a watcher that reads what it is told about hears of every later change.
class TransformWatcher {
  public:
    virtual ~TransformWatcher() = default;
    // Must not read the transform: it is told in the middle of marking its subtree.
    virtual void transformMoved(Transform& transform) = 0;
};

// Position, rotation and scale of an object relative to its parent.
// Axes: x right, y up, z forward. Euler angles in degrees apply roll about z, then pitch about x,
// then yaw about y (rotation = yaw * pitch * roll) and read back in [0, 360).
// The world pose is cached: a change of the local values or of the parent marks the subtree
// stale, and the next read computes it again, with the same arithmetic as walking up the tree.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { assign(localPosition_, p); }
    void setLocalRotation(const glm::quat& q) { assign(localRotation_, glm::normalize(q)); }
    void setLocalScale(const glm::vec3& s) { assign(localScale_, s); }

    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        assign(localRotation_, fromEuler(degrees));
    }

    glm::vec3 position() const {
        const World& w = world();
        if (positionStale_) refreshPosition();
        return w.position;
    }
    glm::quat rotation() const { return world().rotation; }
    glm::vec3 lossyScale() const { return world().scale; }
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

    // Changes whenever the world pose may have changed, so a reader can skip one that has not.
    uint64_t version() const {
        world();
        return version_;
    }
    // The parent changed: the subtree's world poses are stale.
    void parentChanged() { markStale(true); }

    // One watcher at a time; null to stop.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

  private:
    struct World {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    template <class T>
    void assign(T& field, const T& value) {
        // Bit for bit: a -0 replaces a 0, but only a real change marks the subtree.
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        unit_ = isUnit();
        markStale(false);
    }
    void markStale(bool force);
    // No offset, turn or scale, bit for bit.
    bool isUnit() const;
    const World& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // The world position costs a walk up the tree; rotation and scale readers skip it.
    void refreshPosition() const;

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // A stale transform has only stale descendants; a fresh one has a fresh parent.
    mutable World world_;
    mutable glm::mat4 matrix_{1.0f};
    mutable bool stale_ = true;
    mutable bool matrixStale_ = true;    // stands only while the pose is fresh
    mutable bool positionStale_ = true;  // likewise
    uint64_t version_ = 0;
    bool unit_ = true;  // as isUnit() says of the local values
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
