#pragma once

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

namespace game {

// What the water does to the diver once he is in it, a step each frame.

// Silences the pool's ambience (its own source and its first child's) and starts "Underwater".
void soundUnderwater(engine::Object& poolSound);
// Fades the trick rigs and both aim rigs a step out; the Frontflip rig, which the water eases in,
// stays. The tutorial has only its "Zielen" rig to fade.
void fadeRigsUnderwater(engine::Object& rigs, bool tutorial);
// The water's drag on a body without gravity: a fall or a forward drift loses a 25th of itself;
// the first frame either is over, it stops dead, once (stoppedY, stoppedZ remember it).
void brakeUnderwater(engine::RigidBody& body, bool& stoppedY, bool& stoppedZ);

}  // namespace game
