/*
 * Applies the water's effect on sound, poses and motion in small steps. The fade and the brake
 * work per call and not per second, so their caller sets the pace, while the two stop flags live
 * with the caller between calls.
 */
#include "game/dive/DiverWater.h"

#include <cmath>

#include "engine/anim/PoseRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "game/common/SceneLookup.h"
#include "game/dive/PoseBlend.h"

namespace game {

void soundUnderwater(engine::Object& poolSound) {
    if (auto* own = poolSound.getComponent<engine::AudioSource>()) own->volume = 0.0f;
    if (engine::Object* first = poolSound.child(0))
        if (auto* s = first->getComponent<engine::AudioSource>()) s->volume = 0.0f;
    need<engine::AudioSource>(poolSound, "Underwater").play();
}

void fadeRigsUnderwater(engine::Object& rigs, bool tutorial) {
    auto fade = [](engine::Object* o) {
        // A fixed step: a weight of 1 needs about a hundred calls to reach 0.
        if (engine::PoseRig* r = rigOf(o)) r->setWeight(r->weight() - 0.01f);
    };
    if (tutorial) {
        fade(rigs.find("Zielen"));
        return;
    }
    for (auto& child : rigs.children()) {
        if (child->name() == "Frontflip") continue;
        if (child->name() == "Zielen") {
            fade(child->child(0));
            fade(child->child(1));
        } else {
            fade(child.get());
        }
    }
}

void brakeUnderwater(engine::RigidBody& body, bool& stoppedY, bool& stoppedZ) {
    body.useGravity = false;
    glm::vec3 v = body.velocity();
    if (v.y < 0.0f) {
        // A fall of -10 becomes -9.6, then -9.216, so the drag never turns the speed around.
        v.y += std::fabs(v.y) / 25.0f;
    } else if (!stoppedY) {
        // The flag limits the stop to one call; a later upward speed is left alone.
        stoppedY = true;
        v.y = 0.0f;
    }
    if (v.z > 0.0f) {
        v.z -= std::fabs(v.z) / 25.0f;
    } else if (!stoppedZ) {
        stoppedZ = true;
        v.z = 0.0f;
    }
    body.setVelocity(v);
}

}  // namespace game
