/*
 * Runs the dive from the level start to the jump. awake picks the trick, from which facing and
 * stats follow, and holds the limbs. After that onUpdateSelected is the per-frame driver: while
 * jumpState is 0 it aims, leaning the pivot further each frame, and a tap or the lean limit leads
 * to jump, which sets jumpState to 1 and hands the body to physics. From then on each frame goes
 * to onSalto or onRelease, depending on isPressed. TriggerRag::isWater ends both this step and the
 * camera's following.
 */
#include "game/dive/FlipController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/common/AudioController.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/DiveTables.h"
#include "game/dive/DiverLimbs.h"
#include "game/dive/DiverSetup.h"
#include "game/dive/FlipIndex.h"
#include "game/dive/PoseBlend.h"
#include "game/dive/TriggerRag.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_COMPONENT(FlipController);
DIVER_STATICS(FlipController);

float FlipController::dt() {
    return engine::time().deltaTime;
}

float FlipController::unscaledDt() {
    return engine::time().unscaledDeltaTime;
}

// Gives nullptr when there is no audio object or no controller on it, so callers test the result
// and go on without sound.
AudioController* FlipController::audio() const {
    return audioOBJ ? audioOBJ->getComponent<AudioController>() : nullptr;
}

void FlipController::resetStatics() {
    isWaiting = true;
    isInteractable = true;
}

void FlipController::describe(engine::TypeBuilder<FlipController>& t) {
    t.field("animationRigs", &FlipController::animationRigs)
        .field("playerOBJ", &FlipController::playerOBJ)
        .optionalField("audioOBJ", &FlipController::audioOBJ)
        .field("arrowOBJ", &FlipController::arrowOBJ)
        .field("startCollider", &FlipController::startCollider)
        .field("poolSound", &FlipController::poolSound)
        .field("jumpForce", &FlipController::jumpForce, 0, 10000)
        .field("maxRotation", &FlipController::maxRotation, 0, 10000)
        .field("minRotation", &FlipController::minRotation, 0, 10000)
        .field("saltoWeightSpeed", &FlipController::saltoWeightSpeed, 0, 1000)
        .field("zielenWeightSpeed", &FlipController::zielenWeightSpeed, 0, 1000)
        .field("zielenRotation", &FlipController::zielenRotation, 0, 1000)
        .field("maxZielenRotation", &FlipController::maxZielenRotation, 0, 360)
        .field("rotationThreshhold", &FlipController::rotationThreshhold, 0, 3600)
        .field("cameraOffset", &FlipController::cameraOffset, -100000, 100000)
        .field("jumpState", &FlipController::jumpState, 0, 1)
        .field("rotationSpeed", &FlipController::rotationSpeed, -100000, 100000)
        .field("rotationCount", &FlipController::rotationCount, -1000000, 1000000)
        .field("rotations", &FlipController::rotations, -1000000, 1000000)
        .field("isZielen", &FlipController::isZielen)
        .field("score", &FlipController::score, 0, 1000000000)
        .optionalField("activeFlip", &FlipController::activeFlip)
        .field("currentVelocity", &FlipController::currentVelocity, -100000, 100000)
        .field("jumpParticles", &FlipController::jumpParticles)
        .field("arm1", &FlipController::arm1)
        .field("arm2", &FlipController::arm2)
        .field("rigidbodies", &FlipController::rigidbodies)
        .field("limbLayer", &FlipController::limbLayer)
        .field("ragdollLayer", &FlipController::ragdollLayer);
    t.method("onZielen", &FlipController::onZielen)
        .method("PlayWind", &FlipController::PlayWind)
        .method("onSalto", &FlipController::onSalto)
        .method("PlayWoosh", &FlipController::PlayWoosh)
        .method("setPlayerDirection", &FlipController::setPlayerDirection)
        .method("calculatePlayerStats", &FlipController::calculatePlayerStats)
        .method("onCalcEntry", &FlipController::onCalcEntry)
        .method("onHitWater", &FlipController::onHitWater)
        .method("TurnRagdollOn", &FlipController::TurnRagdollOn);
}

// ---- The body and the trick ----------------------------------------------------------------

engine::Object* FlipController::bodyRoot() const {
    return playerOBJ ? playerOBJ->parent() : nullptr;
}

// The model hangs under the body root and that under the pivot. Aiming leans the pivot and flips
// turn the body root, so the two rotations stay apart.
engine::Object* FlipController::pivot() const {
    engine::Object* body = bodyRoot();
    return body ? body->parent() : nullptr;
}

engine::RigidBody* FlipController::bodyRigidbody() const {
    engine::Object* body = bodyRoot();
    return body ? body->getComponent<engine::RigidBody>() : nullptr;
}

FlipIndex* FlipController::flags() const {
    return activeFlip ? activeFlip->getComponent<FlipIndex>() : nullptr;
}

// The name lookup runs only when activeFlip points at another object than last time. No trick and
// a name missing from the tables both give nullptr, and that answer is kept as well. The pointer
// stays usable because the shared tables are read once.
const TrickRule* FlipController::trickRule() const {
    // The tricks menu may swap activeFlip at any time; the rule follows it.
    if (activeFlip.get() != ruleOf_) {
        ruleOf_ = activeFlip.get();
        rule_ = ruleOf_ ? DiveTables::shared().trick(ruleOf_->name()) : nullptr;
    }
    return rule_;
}

// A trick without a rule counts as spinning; only a rule can switch the spin off.
bool FlipController::spinning() const {
    const TrickRule* r = trickRule();
    return !r || r->spins;
}

// With no active trick or no FlipIndex on it the answer is false, so the aim takes the back rig
// and leans the other way.
bool FlipController::frontFacing() const {
    const FlipIndex* f = flags();
    return f && f->frontFacing();
}

bool FlipController::forwardSpinning() const {
    const FlipIndex* f = flags();
    return f && f->forwardSpinning();
}

engine::Object* FlipController::sibling(const char* name) const {
    engine::Object* canvas = object().parent();
    return canvas ? canvas->find(name) : nullptr;
}

engine::Object* FlipController::scoreText() const {
    return &need(needParent(object()), "Score/Text");
}

// Turns about the body's own side axis, so the turn stays a flip whichever way the pivot faces.
void FlipController::turnBody(float degrees) {
    if (engine::Object* body = bodyRoot())
        body->transform().rotate(glm::vec3(1.0f, 0.0f, 0.0f), degrees, engine::Space::Self);
}

// ---- Level start: trick, facing, stats -----------------------------------------------------

void FlipController::awake() {
    // Before the frame's touches, so a press on the scene's first frame already sees the trick.
    TriggerRag::isWater = false;
    isWaiting = true;
    isInteractable = true;

    if (animationRigs) {
        // The trick has to be chosen before setPlayerDirection, since both the facing and the
        // stats are read from activeFlip.
        activeFlip = inTutorial() ? animationRigs->find("Frontflip") : wornTrickRig(*animationRigs);
    }
    setPlayerDirection();
    isWaiting = true;

    if (!inTutorial())
        if (engine::Object* ads = engine().findWithTag("ADs"))
            if (auto* loader = ads->getComponent<ADLoader>()) loader->ShowBanner();

    // holdLimbs only appends, so both lists start empty here; otherwise a second run would list
    // each limb twice.
    colliders.clear();
    rigidbodies.clear();
    if (playerOBJ) holdLimbs(*playerOBJ, limbLayer, colliders, rigidbodies);
}

// Besides the facing this refreshes the stats, so one call is enough after activeFlip changes. The
// tutorial keeps the facing and stats it was set up with.
void FlipController::setPlayerDirection() {
    if (inTutorial()) return;
    if (engine::Object* p = pivot()) {
        const FlipIndex* f = flags();
        const TrickRule* rule = trickRule();
        if (f && f->isFrontflip)
            p->transform().setEulerAngles(glm::vec3(0.0f));
        else if (!rule || !rule->keepsFacing)
            p->transform().setEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    }
    calculatePlayerStats();
}

// Overwrites the three fields' earlier values. maxRotation arrives already divided by the trick's
// spin divisor, so it must not be divided again.
void FlipController::calculatePlayerStats() {
    if (inTutorial()) return;
    const DiveStats stats = storedDiveStats(trickRule());
    jumpForce = stats.jumpForce;
    maxRotation = stats.maxRotation;
    saltoWeightSpeed = stats.saltoWeightSpeed;
}

// ---- Touches and the per-frame step --------------------------------------------------------

unsigned FlipController::pointerEvents() const {
    // UpdateSelected is the event behind onUpdateSelected; without it presses would be noted, but
    // neither aiming nor spinning would advance.
    return engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Click |
           engine::PointerEvent::UpdateSelected;
}

void FlipController::onPointerDown(const engine::PointerEvent&) {
    isPressed = true;
}

void FlipController::onPointerUp(const engine::PointerEvent&) {
    isPressed = false;
}

void FlipController::onPointerClick(const engine::PointerEvent&) {
    // coolCounter grows by one per aiming frame, so a tap after 15 frames does nothing and one
    // after 16 jumps. Without this the quick press that starts the aim could also end it. After a
    // forced jump isZielen is false, so the late click of that finger is ignored.
    if (!isZielen || isPressed || coolCounter < 16) return;
    jump(JumpKind::Tap);
}

void FlipController::resumeNextFrame() {
    // Closing the menu in frame 100 stores 100; onUpdateSelected skips that frame and runs again
    // from 101.
    heldThroughFrame_ = engine().time().frameCount;
}

void FlipController::onUpdateSelected() {
    // Under water the step stops here, so neither the score nor the wind counter moves on.
    if (!playerOBJ || TriggerRag::isWater) return;
    if (engine().time().frameCount <= heldThroughFrame_) return;
    if (jumpState == 0) {
        onZielen();
        ++coolCounter;
    }
    // Tested again after aiming: the frame of a forced jump is already a frame in the air.
    if (jumpState == 1 && isPressed) {
        onSalto();
    } else if (jumpState == 1) {
        onRelease();
        // onSalto adds its own point per frame, so only the released branch needs one here.
        if (!inTutorial()) setScore(scoreText(), 1);
    }
    PlayWind();
}

void FlipController::lateUpdate() {
    // The camera stays where it was when the diver reached the water.
    if (TriggerRag::isWater) return;
    engine::Object* body = bodyRoot();
    engine::Camera* camera = engine::Camera::main(engine());
    if (!body || !camera) return;
    glm::vec3 at = body->transform().position() + cameraOffset;
    const FlipIndex* f = flags();
    // Tricks that are not front flips, and a missing trick, move the camera 0.4 further along
    // world z.
    if (!f || !f->isFrontflip) at += glm::vec3(0.0f, 0.0f, 0.4f);
    camera->transform().setPosition(at);
}

// ---- Aiming and the jump -------------------------------------------------------------------

void FlipController::onZielen() {
    if (!isZielen) {
        if (jumpState != 0) return;
        isZielen = true;
        if (!inTutorial()) show(sibling("TricksButton"), false);
        if (playerOBJ)
            if (auto* animator = playerOBJ->getComponent<engine::Animator>())
                animator->setTrigger("onZielen");
        // The arrow needs the profile's arrowHelp switch at 1. Its two placements are matched to
        // the lean direction of front flips and of the other tricks.
        if (Profile().switchValue(Profile::Switch::arrowHelp) == 1 && !inTutorial() && arrowOBJ) {
            const FlipIndex* f = flags();
            const bool front = f && f->isFrontflip;
            engine::Transform& t = arrowOBJ->transform();
            t.setEulerAngles(front ? glm::vec3(0.0f, 90.0f, 13.151f)
                                   : glm::vec3(0.0f, 90.0f, -3.0f));
            t.setLocalPosition(front ? glm::vec3(0.0f, 1.819617f, 0.4433682f)
                                     : glm::vec3(0.0f, 1.871132f, -0.08027218f));
            arrowOBJ->setActive(true);
        }
        return;
    }

    const float rate = dt() * zielenWeightSpeed;
    if (animationRigs) {
        if (inTutorial())
            easeRig(animationRigs->find("Zielen"), 1.0f, rate);
        else
            easeRig(animationRigs->find(frontFacing() ? "Zielen/ZielenFront" : "Zielen/ZielenBack"),
                    1.0f, rate);
    }
    // springRotation is the lean in degrees added per frame. It starts at 0 and eases toward 0.5,
    // so the lean begins slowly; at the full step 45 degrees would take 90 frames.
    springRotation = ease(springRotation, 0.5f, dt() * zielenRotation);
    engine::Object* p = pivot();
    if (!p) return;
    float lean = p->transform().eulerAngles().x;
    // Euler angles may come back as 0 to 360, so a lean of -10 read as 350 is folded to -10.
    // Unfolded, it would pass the limit at once and force the jump.
    if (lean > 180.0f) lean -= 360.0f;
    if (std::fabs(lean) < maxZielenRotation) {
        // A step per frame, on purpose: the lean is tied to the frame rate.
        p->transform().rotate(glm::vec3(1.0f, 0.0f, 0.0f),
                              frontFacing() ? springRotation : -springRotation,
                              engine::Space::Self);
        if (rotations > static_cast<float>(rotationThreshhold)) rotations = 0.0f;
        rotations += rotationSpeed * dt();
    } else {
        // The lean has reached maxZielenRotation without a tap, so the diver leaves by himself.
        jump(JumpKind::Forced);
    }
}

// Ends the aim for both kinds of jump and starts the flight. A tap also plays the particles; a
// forced jump also drops the current press and resets the input axes.
void FlipController::jump(JumpKind kind) {
    const bool tap = kind == JumpKind::Tap;
    auto hideArrow = [&] {
        if (arrowOBJ && arrowOBJ->activeSelf() && !inTutorial()) arrowOBJ->setActive(false);
    };
    if (tap) hideArrow();
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind"))
            if (auto* source = wind->getComponent<engine::AudioSource>()) source->play();
    // The finger may still be down in a forced jump. Clearing the press sends this same frame on
    // to onRelease, and the player has to press again to spin.
    if (!tap) isPressed = false;
    isZielen = false;
    if (AudioController* sounds = audio()) {
        sounds->playAudio("Woosh2", sounds->woosh2, tap ? 1.5f : 1.0f, 0.8f, 0.75f);
        sounds->playAudio("Jump", sounds->jump, Profile().gender() == 2 ? 1.4f : 1.0f, 0.4f, 1.0f);
    }
    if (!tap) engine::input().resetInputAxes();
    if (playerOBJ)
        if (auto* animator = playerOBJ->getComponent<engine::Animator>())
            animator->setTrigger("onJump");
    if (tap && jumpParticles) jumpParticles->play();
    jumpState = 1;
    engine::RigidBody* body = bodyRigidbody();
    // A kinematic body does not answer to forces, so it is freed before the impulse below.
    if (body) body->isKinematic = false;
    if (!tap) hideArrow();
    if (body && pivot()) {
        // The pivot's lean sets the direction of the jump. Leaned 30 degrees forward its up axis
        // is about (0, 0.87, 0.5), which with a jumpForce of 150 and a front-facing trick gives
        // 130 upward and 75 along z. Other tricks have z negated, as the impulse is relative to
        // the body and their pivot normally faces the other way.
        const glm::vec3 up = pivot()->transform().up();
        const float z = frontFacing() ? up.z : -up.z;
        body->addRelativeImpulse(glm::vec3(0.0f, up.y * jumpForce, z * jumpForce));
    }
    isWaiting = false;
    startRoutine(onEnableStartCollider());
}

void FlipController::PlayWind() {
    // The volume grows by a fixed step per call, so 1000 calls in the air add 0.05, and it stops
    // growing at about 0.5. Before the jump the unchanged counter is written.
    if (jumpState == 1 && !TriggerRag::isWater && windCounter < 0.5f) windCounter += 0.00005f;
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind"))
            if (auto* source = wind->getComponent<engine::AudioSource>())
                source->volume = windCounter;
}

// Runs beside the dive once jump has started it. The wait is in game time, and startCollider is
// tested only afterwards, because the object may be gone by then.
engine::Routine FlipController::onEnableStartCollider() {
    co_await engine::gameSeconds(0.2);
    if (inTutorial() || !startCollider) co_return;
    if (auto* mesh = startCollider->getComponent<engine::MeshCollider>()) mesh->setEnabled(true);
    if (auto* box = startCollider->getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

}  // namespace game
