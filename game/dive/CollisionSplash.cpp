/*
 * Reacts to colliders entering the water trigger once the victory menu reports a crash. The first
 * entry changes the pool's sound and activates the "CollisionWater" object; isWater keeps later
 * entries from repeating that. Every accepted entry moves and plays the splash particles.
 */
#include "game/dive/CollisionSplash.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "game/common/AudioController.h"
#include "game/common/SceneLookup.h"
#include "game/dive/VictoryMenu.h"

namespace game {

DIVER_COMPONENT(CollisionSplash);

void CollisionSplash::describe(engine::TypeBuilder<CollisionSplash>& t) {
    t.field("victoryMenu", &CollisionSplash::victoryMenu)
        .field("particleOBJ", &CollisionSplash::particleOBJ)
        .optionalField("audioOBJ", &CollisionSplash::audioOBJ)
        .field("poolSound", &CollisionSplash::poolSound)
        .field("isWater", &CollisionSplash::isWater);
}

void CollisionSplash::onTriggerEnter(engine::Component& otherCollider) {
    if (!victoryMenu || !needComponent<VictoryMenu>(*victoryMenu).hitCollision) return;
    if (!isWater) {
        if (poolSound) {
            if (auto* own = poolSound->getComponent<engine::AudioSource>()) own->volume = 0.0f;
            // The pool's own source and its first child's are muted if present, but the
            // "Underwater" source is required and throws when absent.
            if (engine::Object* first = poolSound->child(0))
                if (auto* s = first->getComponent<engine::AudioSource>()) s->volume = 0.0f;
            need<engine::AudioSource>(*poolSound, "Underwater").play();
        }
        need(object(), "CollisionWater").setActive(true);
    }
    isWater = true;
    if (particleOBJ) {
        particleOBJ->setActive(true);
        engine::Object& splash = need(*particleOBJ, "WaterSplash");
        const glm::vec3 at = otherCollider.transform().position();
        // The splash takes x and z from the entering collider but its height from this trigger:
        // with the trigger at y 2.0 it appears at 1.85, however deep the limb is.
        splash.transform().setPosition({at.x, transform().position().y - 0.15f, at.z});
        if (auto* p = splash.getComponent<engine::ParticleSystem>()) p->play();
    }
    // While an object named "Splash" is below audioOBJ no further sound starts, so limbs entering
    // together do not stack it.
    if (audioOBJ && !audioOBJ->find("Splash"))
        if (auto* sounds = audioOBJ->getComponent<AudioController>())
            sounds->playAudio("Splash", sounds->waterSplash1, 1.0f, 0.3f, 4.0f);
}

}  // namespace game
