#pragma once

// Which collider pairs touch, step by step, and the enter events of the pairs that began.

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Object;

namespace physics {

enum class ContactKind : uint8_t { Trigger, Collision };

struct ContactEvent {
    ContactKind kind = ContactKind::Trigger;
    Handle<Collider> a, b;
    // The rigid body objects that hear their children's contacts; empty when the collider's own.
    Handle<Object> aBody, bBody;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b toward a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};

class Contacts {
  public:
    // A pair already touching stays so while its closest points are this near; a new one must
    // come this near, which keeps resting contacts from flickering.
    static constexpr float enterDistance = 0.005f;
    static constexpr float stayDistance = 0.02f;

    void beginStep() {
        current_.clear();
        manifoldCount_ = 0;
    }
    // Every touching pair of the narrow phase. Comes before the crossings.
    void addManifolds(btDispatcher& dispatcher);
    // Whether the narrow phase found the pair closer than a crossing would be: a crossing of it
    // would change nothing.
    bool touchingNow(const ColliderState& a, const ColliderState& b) const;
    // A trigger pair that a fast shape crossed between two steps.
    void addCrossing(ColliderState& a, ColliderState& b, const btVector3& point,
                     const btVector3& normalTowardA);
    // The pairs that began touching (or changed between trigger and solid) since the last step.
    std::vector<ContactEvent> finishStep();

    // Bullet's narrow phase for one broad-phase pair. A pair already overlapping whose one shape
    // lies wholly inside the other's box is left as it was: it overlaps still, and nothing
    // solid rests on its contacts.
    static void narrowPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info);

    // Sends the events in order. A receiver disabled or deactivated by an earlier call, or an
    // event whose collider has left the world meanwhile, gets nothing.
    static void dispatch(const std::vector<ContactEvent>& events);

  private:
    struct Pair {
        uint64_t first = 0, second = 0;  // collider ids, first < second
        ContactKind kind = ContactKind::Trigger;
        float distance = 0.0f;
        ColliderState* a = nullptr;  // collider with the id `first`
        ColliderState* b = nullptr;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};  // toward a
    };

    bool wasTouching(uint64_t first, uint64_t second) const;
    void add(ColliderState& c0, ColliderState& c1, float distance, const btVector3& point,
             const btVector3& normalToward0);

    std::vector<Pair> current_;   // this step, sorted by ids once finished
    std::vector<Pair> previous_;  // the last step's, sorted
    size_t manifoldCount_ = 0;    // the narrow phase's pairs at the front of current_
    std::vector<std::pair<uint64_t, uint64_t>> near_;  // of those, the ones nearer than a crossing
};

}  // namespace physics
}  // namespace engine
