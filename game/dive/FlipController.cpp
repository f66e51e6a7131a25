#include "game/dive/FlipController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PoseRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/DiveTables.h"
#include "game/dive/EntryGrade.h"
#include "game/dive/FlipIndex.h"
#include "game/dive/StatsLoader.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/TutorialManager.h"
#include "game/dive/VictoryMenu.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_COMPONENT(FlipController);
DIVER_STATICS(FlipController);

namespace {

engine::Prefs& prefs() {
    return engine::Prefs::instance();
}

float ease(float v, float target, float rate) {
    return v + (target - v) * std::clamp(rate, 0.0f, 1.0f);
}

engine::PoseRig* rigOf(engine::Object* o) {
    return o ? o->getComponent<engine::PoseRig>() : nullptr;
}

void easeRig(engine::Object* o, float target, float rate) {
    if (engine::PoseRig* r = rigOf(o)) r->setWeight(ease(r->weight(), target, rate));
}

float rigWeight(engine::Object* o) {
    engine::PoseRig* r = rigOf(o);
    return r ? r->weight() : 0.0f;
}

void show(engine::Object* o, bool visible) {
    if (o) o->setActive(visible);
}

AudioController* soundsOf(const engine::Handle<engine::Object>& audioOBJ) {
    return audioOBJ ? audioOBJ->getComponent<AudioController>() : nullptr;
}

// The tutorial's hold hint drives the flip step itself.
bool tutorialHoldStep() {
    return TutorialManager::tutorialLength == 3;
}

// The diver's pose and the camera both read the scaled and the unscaled frame time.
float dt() {
    return engine::time().deltaTime;
}
float unscaledDt() {
    return engine::time().unscaledDeltaTime;
}

}  // namespace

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
        .field("jumpForce", &FlipController::jumpForce)
        .field("maxRotation", &FlipController::maxRotation)
        .field("minRotation", &FlipController::minRotation)
        .field("saltoWeightSpeed", &FlipController::saltoWeightSpeed)
        .field("zielenWeightSpeed", &FlipController::zielenWeightSpeed)
        .field("zielenRotation", &FlipController::zielenRotation)
        .field("maxZielenRotation", &FlipController::maxZielenRotation)
        .field("rotationThreshhold", &FlipController::rotationThreshhold)
        .field("cameraOffset", &FlipController::cameraOffset)
        .field("jumpState", &FlipController::jumpState)
        .field("rotationSpeed", &FlipController::rotationSpeed)
        .field("rotationCount", &FlipController::rotationCount)
        .field("rotations", &FlipController::rotations)
        .field("isZielen", &FlipController::isZielen)
        .field("score", &FlipController::score)
        .optionalField("activeFlip", &FlipController::activeFlip)
        .field("currentVelocity", &FlipController::currentVelocity)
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

const TrickRule* FlipController::trickRule() const {
    // The tricks menu may swap activeFlip at any time; the rule follows it.
    if (activeFlip.get() != ruleOf_) {
        ruleOf_ = activeFlip.get();
        rule_ = ruleOf_ ? DiveTables::shared().trick(ruleOf_->name()) : nullptr;
    }
    return rule_;
}

bool FlipController::spinning() const {
    const TrickRule* r = trickRule();
    return !r || r->spins;
}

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
        if (inTutorial()) {
            activeFlip = animationRigs->find("Frontflip");
        } else {
            const int tricks = static_cast<int>(animationRigs->childCount()) - 1;
            int trick = Profile(prefs()).worn(Profile::trickItem);
            if (trick < 0 || trick >= tricks) trick = 0;
            activeFlip = animationRigs->child(static_cast<size_t>(trick) + 1);
        }
    }
    setPlayerDirection();
    isWaiting = true;

    if (!inTutorial())
        if (engine::Object* ads = engine().findWithTag("ADs"))
            if (auto* loader = ads->getComponent<ADLoader>()) loader->ShowBanner();

    colliders.clear();
    rigidbodies.clear();
    if (playerOBJ) {
        for (engine::Collider* c : playerOBJ->getComponentsInChildren<engine::Collider>(false)) {
            c->setTrigger(true);
            c->setLayer(limbLayer);
            colliders.emplace_back(c);
        }
        for (engine::RigidBody* rb : playerOBJ->getComponentsInChildren<engine::RigidBody>(false)) {
            rb->isKinematic = true;
            rigidbodies.emplace_back(rb);
        }
    }
}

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

void FlipController::calculatePlayerStats() {
    if (inTutorial()) return;
    const DiveTables& tables = DiveTables::shared();
    auto level = [](Profile::Stat s) {
        return static_cast<size_t>(DiveTables::checkedLevel(Profile(prefs()).stat(s)) - 1);
    };
    jumpForce = tables.jumpPower[level(Profile::Stat::jumpPower)];
    maxRotation = tables.rotationSpeed[level(Profile::Stat::rotationSpeed)];
    saltoWeightSpeed = tables.gripSpeed[level(Profile::Stat::gripSpeed)];
    const TrickRule* rule = trickRule();
    maxRotation = tables.rotationSpeed[level(Profile::Stat::rotationSpeed)] /
                  (rule ? rule->spinDivisor : 1.0f);
}

// ---- Touches and the per-frame step --------------------------------------------------------

unsigned FlipController::pointerEvents() const {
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
    if (!isZielen || isPressed || coolCounter < 16) return;
    jump(JumpKind::Tap);
}

void FlipController::resumeNextFrame() {
    heldThroughFrame_ = engine().time().frameCount;
}

void FlipController::onUpdateSelected() {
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
        if (!inTutorial()) setScore(scoreText(), 1);
    }
    PlayWind();
}

void FlipController::lateUpdate() {
    if (TriggerRag::isWater) return;
    engine::Object* body = bodyRoot();
    engine::Camera* camera = engine::Camera::main(engine());
    if (!body || !camera) return;
    glm::vec3 at = body->transform().position() + cameraOffset;
    const FlipIndex* f = flags();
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
        if (Profile(prefs()).switchValue(Profile::Switch::arrowHelp) == 1 && !inTutorial() &&
            arrowOBJ) {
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
    springRotation = ease(springRotation, 0.5f, dt() * zielenRotation);
    engine::Object* p = pivot();
    if (!p) return;
    float lean = p->transform().eulerAngles().x;
    if (lean > 180.0f) lean -= 360.0f;
    if (std::fabs(lean) < maxZielenRotation) {
        // A step per frame, on purpose: the lean is tied to the frame rate.
        p->transform().rotate(glm::vec3(1.0f, 0.0f, 0.0f),
                              frontFacing() ? springRotation : -springRotation,
                              engine::Space::Self);
        if (rotations > static_cast<float>(rotationThreshhold)) rotations = 0.0f;
        rotations += rotationSpeed * dt();
    } else {
        jump(JumpKind::Forced);
    }
}

void FlipController::jump(JumpKind kind) {
    const bool tap = kind == JumpKind::Tap;
    auto hideArrow = [&] {
        if (arrowOBJ && arrowOBJ->activeSelf() && !inTutorial()) arrowOBJ->setActive(false);
    };
    if (tap) hideArrow();
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind"))
            if (auto* source = wind->getComponent<engine::AudioSource>()) source->play();
    if (!tap) isPressed = false;
    isZielen = false;
    if (AudioController* sounds = soundsOf(audioOBJ)) {
        sounds->playAudio("Woosh2", sounds->woosh2, tap ? 1.5f : 1.0f, 0.8f, 0.75f);
        sounds->playAudio("Jump", sounds->jump, Profile(prefs()).gender() == 2 ? 1.4f : 1.0f, 0.4f,
                          1.0f);
    }
    if (!tap) engine::input().resetInputAxes();
    if (playerOBJ)
        if (auto* animator = playerOBJ->getComponent<engine::Animator>())
            animator->setTrigger("onJump");
    if (tap && jumpParticles) jumpParticles->play();
    jumpState = 1;
    engine::RigidBody* body = bodyRigidbody();
    if (body) body->isKinematic = false;
    if (!tap) hideArrow();
    if (body && pivot()) {
        const glm::vec3 up = pivot()->transform().up();
        const float z = frontFacing() ? up.z : -up.z;
        body->addRelativeImpulse(glm::vec3(0.0f, up.y * jumpForce, z * jumpForce));
    }
    isWaiting = false;
    startRoutine(onEnableStartCollider());
}

void FlipController::PlayWind() {
    if (jumpState == 1 && !TriggerRag::isWater && windCounter < 0.5f) windCounter += 0.00005f;
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind"))
            if (auto* source = wind->getComponent<engine::AudioSource>())
                source->volume = windCounter;
}

engine::Routine FlipController::onEnableStartCollider() {
    co_await engine::gameSeconds(0.2);
    if (inTutorial() || !startCollider) co_return;
    if (auto* mesh = startCollider->getComponent<engine::MeshCollider>()) mesh->setEnabled(true);
    if (auto* box = startCollider->getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

// ---- In the air ----------------------------------------------------------------------------

void FlipController::onSalto() {
    if (!playerOBJ) return;
    if (!((jumpState == 1 && isInteractable) || tutorialHoldStep())) return;
    startFlip = true;
    show(arm1.get(), true);
    show(arm2.get(), true);
    const bool spins = spinning();
    if (spins) PlayWoosh();
    const float rate = dt() * zielenWeightSpeed;
    if (animationRigs) {
        if (inTutorial()) {
            easeRig(animationRigs->find("Zielen"), 1.0f, rate);
        } else {
            easeRig(animationRigs->find("Zielen/ZielenFront"), 1.0f, rate);
            easeRig(animationRigs->find("Zielen/ZielenBack"), 0.0f, rate);
        }
    }
    easeRig(activeFlip.get(), 1.0f, unscaledDt() * saltoWeightSpeed);
    if (!inTutorial()) setScore(scoreText(), 1);

    const TrickRule* rule = trickRule();
    if (spins) {
        spin(maxRotation, unscaledDt() * saltoWeightSpeed, unscaledDt());
    } else if (rule && rule->holdPitch) {
        easeBodyRotation(engine::Transform::fromEuler({*rule->holdPitch, 0.0f, 0.0f}),
                         unscaledDt() * saltoWeightSpeed);
    } else if (rule && rule->tipUntil) {
        if (CalcAngle() < *rule->tipUntil) turnBody(rule->tipSpeed * unscaledDt());
    }
}

void FlipController::spin(float targetSpeed, float rate, float turnDt) {
    rotationSpeed = ease(rotationSpeed, targetSpeed, rate);
    const float turn = rotationSpeed * turnDt;
    turnBody(forwardSpinning() ? turn : -turn);
    halfFlipCheck();
    rotations += rotationSpeed * dt();
}

void FlipController::easeBodyRotation(const glm::quat& target, float rate) {
    if (engine::Object* body = bodyRoot()) {
        engine::Transform& t = body->transform();
        t.setRotation(glm::slerp(t.rotation(), target, std::clamp(rate, 0.0f, 1.0f)));
    }
}

void FlipController::onRelease() {
    show(arm1.get(), false);
    show(arm2.get(), false);
    const float aimRate = dt() * zielenWeightSpeed;
    if (animationRigs) {
        easeRig(animationRigs->find("Zielen/ZielenFront"), 1.0f, aimRate);
        if (engine::Object* back = animationRigs->find("Zielen/ZielenBack")) {
            back->setActive(true);
            easeRig(back, 0.0f, aimRate);
        }
    }
    if (engine::PoseRig* trick = rigOf(activeFlip.get())) {
        const float w = trick->weight();
        const float fade = dt() * saltoWeightSpeed * 1.5f;
        if (w < 0.8f && startFlip) {
            trick->setWeight(ease(w, 1.0f, unscaledDt() * saltoWeightSpeed));
        } else if (w > 0.8f) {
            startFlip = false;
            trick->setWeight(ease(w, 0.0f, fade));
        } else if (!startFlip) {
            trick->setWeight(ease(w, 0.0f, fade));
        }
    }

    const TrickRule* rule = trickRule();
    const float easeOff = dt() * saltoWeightSpeed * 0.5f;
    if (spinning()) {
        spin(minRotation, easeOff, dt());
    } else if (rule && rule->holdPitch) {
        easeBodyRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), unscaledDt() * saltoWeightSpeed * 0.5f);
    } else if (rule && rule->tipUntil) {
        if (CalcAngle() < *rule->tipUntil) {
            rotationSpeed = ease(rotationSpeed, minRotation, easeOff);
            turnBody(rotationSpeed * dt());
        }
    }
}

void FlipController::halfFlipCheck() {
    if (rotations <= static_cast<float>(rotationThreshhold) / 2.3f) return;
    rotationCount += 0.5f;
    rotations = 0.0f;
    if (inTutorial()) return;
    Profile(prefs()).setFlips(Profile(prefs()).flips() + 0.5f);
    setScore(scoreText(), 250);
    if (rotationCount == std::floor(rotationCount)) showWholeFlipPopup();
    const std::string_view map = mapWordIn(activeScene());
    if (!map.empty()) {
        Profile profile(prefs());
        profile.setMapFlips(map, profile.mapFlips(map) + 0.5f);
    }
}

void FlipController::showWholeFlipPopup() {
    engine::Object& popup = need(needParent(object()), "ScoreUI");
    need(popup, "IconFlip").setActive(true);
    need(popup, "IconEntry").setActive(false);
    need<engine::Text>(popup, "Text").text = "+500";
    if (AudioController* sounds = soundsOf(audioOBJ))
        sounds->playAudio("Flip", sounds->click1, 1.0f + pitchIncrease, 0.2f, 0.5f);
    pitchIncrease += 0.05f;
    needComponent<engine::Animator>(popup).play(popup.transform().localScale().x > 0.0f ? "FlipUI2"
                                                                                        : "FlipUI");
}

void FlipController::PlayWoosh() {
    if (!audioOBJ || audioOBJ->find("Woosh")) return;
    if (rigWeight(activeFlip.get()) <= 0.3f) return;
    if (AudioController* sounds = soundsOf(audioOBJ))
        sounds->playAudio("Woosh", sounds->woosh1, 1.0f, 0.5f, 0.75f);
}

void FlipController::setScore(engine::Object* obj, int number) {
    score = engine::saturatingAdd(score, number);
    if (obj)
        if (auto* text = obj->getComponent<engine::Text>())
            text->text = StatsLoader::convertNumb(score);
}

// ---- Entry, underwater, ragdoll ------------------------------------------------------------

float FlipController::CalcAngle() const {
    engine::Object* body = bodyRoot();
    return body ? signedPitch(body->transform().localRotation()) : 0.0f;
}

void FlipController::onCalcEntry() {
    if (std::optional<int> grade = entryGrade(CalcAngle()))
        need<VictoryMenu>(needParent(object()), "VictoryMenu").entry = *grade;
}

void FlipController::onHitWater() {
    if (!TriggerRag::isWater) return;
    if (!underwater) {
        if (poolSound) {
            if (auto* own = poolSound->getComponent<engine::AudioSource>()) own->volume = 0.0f;
            if (engine::Object* first = poolSound->child(0))
                if (auto* s = first->getComponent<engine::AudioSource>()) s->volume = 0.0f;
            need<engine::AudioSource>(*poolSound, "Underwater").play();
        }
        underwater = true;
    }
    if (animationRigs) {
        auto fade = [](engine::Object* o) {
            if (engine::PoseRig* r = rigOf(o)) r->setWeight(r->weight() - 0.01f);
        };
        if (inTutorial()) {
            fade(animationRigs->find("Zielen"));
        } else {
            for (auto& child : animationRigs->children()) {
                if (child->name() == "Frontflip") continue;
                if (child->name() == "Zielen") {
                    fade(child->child(0));
                    fade(child->child(1));
                } else {
                    fade(child.get());
                }
            }
        }
    }
    if (engine::RigidBody* body = bodyRigidbody()) {
        body->useGravity = false;
        glm::vec3 v = body->velocity();
        if (v.y < 0.0f) {
            v.y += std::fabs(v.y) / 25.0f;
        } else if (!waterCounter) {
            waterCounter = true;
            v.y = 0.0f;
        }
        if (v.z > 0.0f) {
            v.z -= std::fabs(v.z) / 25.0f;
        } else if (!waterCounter2) {
            waterCounter2 = true;
            v.z = 0.0f;
        }
        body->setVelocity(v);
    }
    rotationSpeed = ease(rotationSpeed, minRotation, dt() * saltoWeightSpeed * 0.5f);
    const float turn = rotationSpeed * dt();
    turnBody(forwardSpinning() ? turn : -turn);
    if (animationRigs) easeRig(animationRigs->find("Frontflip"), 1.0f, unscaledDt() / 1.2f);
}

void FlipController::TurnRagdollOn() {
    if (engine::RigidBody* body = bodyRigidbody()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    for (auto& c : colliders) {
        if (!c) continue;
        c->setTrigger(false);
        c->setLayer(ragdollLayer);
    }
    for (auto& rb : rigidbodies) {
        if (!rb) continue;
        rb->isKinematic = false;
        rb->setVelocity(currentVelocity);
    }
}

}  // namespace game
