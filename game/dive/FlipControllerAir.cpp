/*
 * Each frame in the air eases rotationSpeed toward a goal and turns the body, fast while held and
 * slow once released. For spinning tricks, spin also feeds rotations, which halfFlipCheck turns
 * into half flips, score and saved totals. startFlip links held and released frames, so a pose
 * begun by a short press is still completed. Under water onHitWater takes over the turning, and
 * TurnRagdollOn finally hands the motion to the limbs.
 */
#include "game/dive/FlipController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Saturating.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/DiveTables.h"
#include "game/dive/DiverLimbs.h"
#include "game/dive/DiverWater.h"
#include "game/dive/EntryGrade.h"
#include "game/dive/PoseBlend.h"
#include "game/dive/StatsLoader.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/TutorialManager.h"
#include "game/dive/VictoryMenu.h"

// FlipController from the jump on: the held and released frames in the air, the flips and the
// score they earn, and the entry, the water and the ragdoll.

namespace game {

namespace {

// The tutorial's hold hint drives the flip step itself.
bool tutorialHoldStep() {
    return TutorialManager::tutorialLength == 3;
}

}  // namespace

// ---- In the air ----------------------------------------------------------------------------

void FlipController::onSalto() {
    if (!playerOBJ) return;
    // The tutorial's hold step gets through even before the jump or while isInteractable is false.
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
    // The trick's pose and turn follow unscaled time, so a changed time scale does not slow them,
    // unlike the aim rigs above.
    easeRig(activeFlip.get(), 1.0f, unscaledDt() * saltoWeightSpeed);
    if (!inTutorial()) setScore(scoreText(), 1);

    const TrickRule* rule = trickRule();
    if (spins) {
        spin(maxRotation, unscaledDt() * saltoWeightSpeed, unscaledDt());
    } else if (rule && rule->holdPitch) {
        easeBodyRotation(engine::Transform::fromEuler({*rule->holdPitch, 0.0f, 0.0f}),
                         unscaledDt() * saltoWeightSpeed);
    } else if (rule && rule->tipUntil) {
        // Once the pitch reaches tipUntil the body is no longer turned and keeps its pitch.
        if (CalcAngle() < *rule->tipUntil) turnBody(rule->tipSpeed * unscaledDt());
    }
}

// The direction affects only the body's turn: rotations grows for backward spins too. The check
// runs before this frame's share is added, so that share counts from the next call on.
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
        // A long frame can push rate above 1; the clamp then lands on the target and not beyond
        // it.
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
        // A press may end before the pose is fully in. Released at weight 0.5, it keeps easing in
        // until it passes 0.8; then startFlip is cleared and the weight falls toward 0, and with
        // the flag down it goes on falling below 0.8.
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
        // The identity rotation: on release the body eases back upright, at half the rate of the
        // hold.
        easeBodyRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), unscaledDt() * saltoWeightSpeed * 0.5f);
    } else if (rule && rule->tipUntil) {
        if (CalcAngle() < *rule->tipUntil) {
            rotationSpeed = ease(rotationSpeed, minRotation, easeOff);
            turnBody(rotationSpeed * dt());
        }
    }
}

void FlipController::halfFlipCheck() {
    // With a threshold of 330 a half flip counts above about 143.5 degrees. The sum then restarts
    // at 0, so any excess is dropped.
    if (rotations <= static_cast<float>(rotationThreshhold) / 2.3f) return;
    rotationCount += 0.5f;
    rotations = 0.0f;
    if (inTutorial()) return;
    Profile().setFlips(Profile().flips() + 0.5f);
    setScore(scoreText(), 250);
    // Steps of 0.5 are exact in a float, so the comparison holds: 0.5 shows nothing, 1.0 shows the
    // popup. Its +500 is the sum of two half flips at 250.
    if (rotationCount == std::floor(rotationCount)) showWholeFlipPopup();
    const std::string_view map = mapWordIn(activeScene());
    // A scene without a map word adds to the overall total only.
    if (!map.empty()) {
        Profile profile;
        profile.setMapFlips(map, profile.mapFlips(map) + 0.5f);
    }
}

void FlipController::showWholeFlipPopup() {
    engine::Object& popup = need(needParent(object()), "ScoreUI");
    need(popup, "IconFlip").setActive(true);
    need(popup, "IconEntry").setActive(false);
    need<engine::Text>(popup, "Text").text = "+500";
    if (AudioController* sounds = audio())
        sounds->playAudio("Flip", sounds->click1, 1.0f + pitchIncrease, 0.2f, 0.5f);
    // Each whole flip sounds a little higher than the last: 1.0, 1.05, 1.1.
    pitchIncrease += 0.05f;
    needComponent<engine::Animator>(popup).play(popup.transform().localScale().x > 0.0f ? "FlipUI2"
                                                                                        : "FlipUI");
}

void FlipController::PlayWoosh() {
    // Held frames call this again and again; a "Woosh" object still under audioOBJ keeps the
    // sounds from piling up.
    if (!audioOBJ || audioOBJ->find("Woosh")) return;
    if (rigWeight(activeFlip.get()) <= 0.3f) return;
    if (AudioController* sounds = audio())
        sounds->playAudio("Woosh", sounds->woosh1, 1.0f, 0.5f, 0.75f);
}

void FlipController::setScore(engine::Object* obj, int number) {
    // The sum stops at the int limit and does not wrap to a negative score.
    score = engine::saturatingAdd(score, number);
    if (obj)
        if (auto* text = obj->getComponent<engine::Text>())
            text->text = StatsLoader::convertNumb(score);
}

// ---- Entry, underwater, ragdoll ------------------------------------------------------------

float FlipController::CalcAngle() const {
    engine::Object* body = bodyRoot();
    // The local rotation leaves out the pivot's lean and facing, so the pitch is the body's own
    // turn.
    return body ? signedPitch(body->transform().localRotation()) : 0.0f;
}

void FlipController::onCalcEntry() {
    // Without a grade the menu's entry keeps its earlier value.
    if (std::optional<int> grade = entryGrade(CalcAngle()))
        need<VictoryMenu>(needParent(object()), "VictoryMenu").entry = *grade;
}

void FlipController::onHitWater() {
    if (!TriggerRag::isWater) return;
    if (!underwater) {
        if (poolSound) soundUnderwater(*poolSound);
        underwater = true;
    }
    if (animationRigs) fadeRigsUnderwater(*animationRigs, inTutorial());
    if (engine::RigidBody* body = bodyRigidbody())
        brakeUnderwater(*body, waterCounter, waterCounter2);
    // The spin eases down here without going through spin, so turns under water earn no flips.
    rotationSpeed = ease(rotationSpeed, minRotation, dt() * saltoWeightSpeed * 0.5f);
    const float turn = rotationSpeed * dt();
    turnBody(forwardSpinning() ? turn : -turn);
    // fadeRigsUnderwater leaves this rig out; otherwise the two would work against each other.
    if (animationRigs) easeRig(animationRigs->find("Frontflip"), 1.0f, unscaledDt() / 1.2f);
}

// The main body is frozen and the limbs fly on their own. currentVelocity has to hold the wanted
// speed before the call, as it is only passed on here.
void FlipController::TurnRagdollOn() {
    if (engine::RigidBody* body = bodyRigidbody()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    releaseLimbs(colliders, rigidbodies, ragdollLayer, currentVelocity);
}

}  // namespace game
