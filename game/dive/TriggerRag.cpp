/*
 * Ends a dive when a body part touches the pool or an obstacle. Both contact callbacks meet in
 * onContact, which picks waterEntry or crash; each hands the dive's values to the VictoryMenu,
 * runs the goal check, starts the result and removes this component. isWater marks that the water
 * was reached: the first part to enter does the scoring, and later ones only repeat the splash.
 * The dive control must still be enabled for a dive to be scored, which is why control() is asked
 * before the values are read.
 */
#include "game/dive/TriggerRag.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/MapWords.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/CollisionWater.h"
#include "game/dive/DiveTables.h"
#include "game/dive/FlipController.h"
#include "game/dive/SplashTable.h"
#include "game/dive/VictoryMenu.h"
#include "game/levels/LevelGoal.h"

namespace game {

DIVER_COMPONENT(TriggerRag);
DIVER_STATICS(TriggerRag);

namespace {

AudioController* soundsOf(const engine::Handle<engine::Object>& audioOBJ) {
    return audioOBJ ? audioOBJ->getComponent<AudioController>() : nullptr;
}

// The level scene names of a map: the word and the level number in two digits.
bool isLevelOf(std::string_view map, const std::string& scene) {
    // The number needs two digits and must be in range: "Garden07" matches, while "Garden7",
    // "Garden0" and "Garden32" do not.
    const int levels = map == "Garden" ? 31 : 32;
    for (int i = 1; i <= levels; ++i) {
        if (scene == std::string(map) + (i < 10 ? "0" : "") + std::to_string(i)) return true;
    }
    return false;
}

}  // namespace

void TriggerRag::describe(engine::TypeBuilder<TriggerRag>& t) {
    t.field("flipController", &TriggerRag::flipController)
        .field("particleOBJ", &TriggerRag::particleOBJ)
        .field("playerOBJ", &TriggerRag::playerOBJ)
        .optionalField("audioOBJ", &TriggerRag::audioOBJ)
        .field("poolOBJ", &TriggerRag::poolOBJ)
        .field("trail1", &TriggerRag::trail1)
        .field("trail2", &TriggerRag::trail2)
        .field("trail3", &TriggerRag::trail3)
        .field("trail4", &TriggerRag::trail4);
}

FlipController* TriggerRag::control() const {
    FlipController* fc = flipController ? flipController->getComponent<FlipController>() : nullptr;
    // A crash disables the dive control before its removal at the end of the frame.
    return fc && fc->enabled() ? fc : nullptr;
}

// Dereferences flipController without a check; onContact has already returned when it is unset.
VictoryMenu& TriggerRag::result() const {
    return need<VictoryMenu>(needParent(*flipController), "VictoryMenu");
}

// Looks beside the dive control and gives null for a missing object, so optional parts of the
// canvas can be passed over.
engine::Object* TriggerRag::sibling(const char* name) const {
    engine::Object* canvas = flipController ? flipController->parent() : nullptr;
    return canvas ? canvas->find(name) : nullptr;
}

void TriggerRag::stopTouches() {
    if (flipController)
        if (auto* image = flipController->getComponent<engine::Image>())
            image->raycastTarget = false;
}

void TriggerRag::hideTrails() {
    for (auto* t : {&trail1, &trail2, &trail3, &trail4}) show(t->get(), false);
}

void TriggerRag::removeSelf() {
    // Off at once, so the rest of this step's contacts pass this part by.
    setEnabled(false);
    // Removes the component only; the body part's object stays in the scene.
    engine().destroy(*this);
}

// ---- Contacts ------------------------------------------------------------------------------

void TriggerRag::onTriggerEnter(engine::Component& otherCollider) {
    // Parts arrive here once the pool's box has become a trigger, which waterEntry does at the
    // first entry.
    onContact(otherCollider);
}

void TriggerRag::onCollisionEnter(const engine::Collision& collision) {
    if (collision.other) onContact(*collision.other);
}

void TriggerRag::onContact(engine::Component& other) {
    if (!flipController) return;
    if (other.object().name() == "Pool") {
        waterEntry(other);
    } else if (other.object().compareTag("Collision")) {
        // An obstacle counts only in flight: not on the board, and not once the body is in the
        // water, so a dive ends exactly once.
        if (FlipController::isWaiting || isWater) return;
        crash();
    }
}

void TriggerRag::waterEntry(engine::Component& pool) {
    // Only the first part scores the dive. It has to finish before isWater is set further down.
    if (!isWater) {
        FlipController* fc = control();
        // After a crash the control is gone, so a part falling into the pool leaves without a
        // result or splash, and isWater stays false.
        if (!fc) return;
        stopTouches();
        if (inTutorial()) {
            // The tutorial level, "Garden0", has one star: the dive through it.
            Profile profile;
            profile.setFlips(profile.flips() + 1.0f);
            profile.setMapFlips(mapWords[0], profile.mapFlips(mapWords[0]) + 1.0f);
            // Read before setStar below, so repeating the tutorial does not add to the star totals
            // again.
            if (profile.star("Garden0", 0) == 0) {
                profile.addStars(1);
                profile.addMapStars(mapWords[0], 1);
            }
            profile.setStar("Garden0", 0);
        }
        VictoryMenu& vm = result();
        Profile().setLevelDone(vm.levelPrefab);
        vm.score = fc->score;
        vm.rotationCount = fc->rotationCount;
        vm.activeFlip = fc->activeFlip;
        // The entry grade has to be ready before the popup, which reads vm.entry. The goal check
        // then comes before the result starts, and playSplash later reads activeFlip and entry
        // from the same menu.
        fc->onCalcEntry();
        onAnimateFlipUI();
        onCalcVictory(0);
        vm.onStartVictory();
    }

    // From here on the steps run for each part that reaches the pool, so the splash moves to the
    // latest one.
    need(*flipController, "HitWater").setActive(true);
    show(sibling("PauseButton"), false);
    show(sibling("Score"), false);
    hideTrails();
    stopTouches();
    FlipController::isInteractable = false;
    // As a trigger the box no longer blocks, and the rest of the body sinks through the surface.
    if (auto* box = pool.object().getComponent<engine::BoxCollider>()) box->setTrigger(true);
    if (particleOBJ) {
        particleOBJ->setActive(true);
        engine::Object& splash = need(*particleOBJ, "WaterSplash");
        const glm::vec3 part = transform().position();
        // The splash takes x and z from the part but its height from the pool: a pool at y 2 puts
        // it at 1.85, however deep the part already is.
        const float surface = pool.transform().position().y - 0.15f;
        splash.transform().setPosition({part.x, surface, part.z});
    }
    // Must come before isWater is set, since playSplash chooses sounds and growth only while it is
    // false.
    playSplash(0);
    isWater = true;
    if (engine::Object* tutorial = sibling("Tutorial")) engine().destroy(*tutorial);
    removeSelf();
}

// Works in two stages: the first records the failed dive once, guarded by hitCollision, and the
// second hands the body over to the ragdoll and dismantles the dive control.
void TriggerRag::crash() {
    FlipController* fc = control();
    VictoryMenu& vm = result();
    if (!vm.hitCollision && fc) {
        // Taken before TurnRagdollOn, while the body still has its speed from the dive.
        if (engine::RigidBody* body = fc->bodyRigidbody()) fc->currentVelocity = body->velocity();
        if (poolOBJ && poolOBJ->parent())
            need<CollisionWater>(*poolOBJ->parent(), "PoolCollision/CollisionWater").rigidbodies =
                fc->rigidbodies;
        stopTouches();
        vm.hitCollision = true;
        show(sibling("PauseButton"), false);
        show(sibling("Score"), false);
        Profile().setLevelDone(vm.levelPrefab);
        // A crash forfeits score and entry, but the rotations and the active trick are still
        // reported.
        vm.score = 0;
        vm.rotationCount = fc->rotationCount;
        vm.entry = 0;
        vm.activeFlip = fc->activeFlip;
        // The 1 keeps this dive out of the entry counters while still running the level's goal
        // check.
        onCalcVictory(1);
        vm.onStartVictory();
    }

    // Asked afresh, because the result and goal code has run since the first look.
    fc = control();
    if (!fc || isWater || FlipController::isWaiting) return;
    hideTrails();
    FlipController::isInteractable = false;
    // With its box off, the pool object neither stops the ragdoll nor reports contacts through
    // that box.
    if (poolOBJ)
        if (auto* box = poolOBJ->getComponent<engine::BoxCollider>()) box->setEnabled(false);
    fc->TurnRagdollOn();
    if (playerOBJ)
        if (auto* animator = playerOBJ->getComponent<engine::Animator>())
            animator->setEnabled(false);
    playSplash(1);
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind")) engine().destroy(*wind);
    // Makes control() return null at once, so another part hitting an obstacle in the same step
    // cannot crash the dive again.
    fc->setEnabled(false);
    engine().destroy(*fc);
    removeSelf();
}

// ---- Popup and splash ----------------------------------------------------------------------

void TriggerRag::onAnimateFlipUI() {
    if (inTutorial()) return;
    const int entry = result().entry;
    engine::Object& popup = need(needParent(*flipController), "ScoreUI");
    need(popup, "IconFlip").setActive(false);
    engine::Object& icon = need(popup, "IconEntry");
    icon.setActive(true);
    // An entry of 7 shows "+700" in the third colour, as the limits are exclusive: 4, 6 and 8 each
    // start the next colour.
    need<engine::Text>(popup, "Text").text = "+" + std::to_string(entry * 100);
    engine::Color32 colour = entry < 4   ? engine::Color32{224, 36, 28, 255}
                             : entry < 6 ? engine::Color32{230, 117, 13, 255}
                             : entry < 8 ? engine::Color32{253, 204, 0, 255}
                                         : engine::Color32{30, 214, 35, 255};
    needComponent<engine::Image>(icon).color = colour;
    if (AudioController* sounds = soundsOf(audioOBJ))
        sounds->playAudio("Entry", sounds->click1, 1.0f, 0.2f, 0.5f);
    // A popup with a positive x scale is already open and gets "FlipUI2"; a closed one gets
    // "FlipUI".
    needComponent<engine::Animator>(popup).play(popup.transform().localScale().x > 0.0f ? "FlipUI2"
                                                                                        : "FlipUI");
}

// Zero is the water splash and any other value the crash sounds, which return before the particles
// are reached.
void TriggerRag::playSplash(int splash) {
    AudioController* sounds = soundsOf(audioOBJ);
    if (splash != 0) {
        if (!sounds) return;
        auto pick = [](const engine::ClipRef& a,
                       const engine::ClipRef& b) -> const engine::ClipRef& {
            return engine::random().range(0, 2) == 0 ? a : b;
        };
        // The two picks are independent, so either splash clip can sound with either bone clip.
        sounds->playAudio("Blood", pick(sounds->bloodSplash1, sounds->bloodSplash2), 1.0f, 0.1f,
                          0.75f);
        sounds->playAudio("Blood", pick(sounds->bone1, sounds->bone2), 1.0f, 0.2f, 1.0f);
        return;
    }
    engine::Object* splashObj = particleOBJ ? particleOBJ->find("WaterSplash") : nullptr;
    auto playParticles = [&] {
        if (splashObj)
            if (auto* p = splashObj->getComponent<engine::ParticleSystem>()) p->play();
    };
    if (!isWater) {
        const VictoryMenu& vm = result();
        // A dive without a trick, or with one missing from the tables, uses the Plain row; a trick
        // without a rig counts as weight 0.
        const TrickRule* rule =
            vm.activeFlip ? DiveTables::shared().trick(vm.activeFlip->name()) : nullptr;
        const auto* rig = vm.activeFlip ? vm.activeFlip->getComponent<engine::PoseRig>() : nullptr;
        const SplashRow row = splashRow(rule ? rule->splash : SplashKind::Plain,
                                        rig ? rig->weight() : 0.0f, vm.entry);
        if (row.growth) addSplashValue(*row.growth);
        if (sounds)
            for (const SplashSound& s : row.sounds)
                sounds->playAudio("Splash", sounds->*s.clip, 1.0f, s.volume, s.lifetime);
        const int outfit = Profile().worn(Profile::outfitItem);
        // Comes on top of the row's growth: 0.5 from the row makes 0.75 in all.
        if (outfit == 16 || outfit == 17) addSplashValue(0.25f);
    }
    // Played after the growth, so the effect starts at its final size, and played again for later
    // parts without growing.
    playParticles();
}

// Adds to the scale rather than multiplying it: 0.25 turns a scale of 1 into 1.25 on each axis.
// Repeated calls add up.
void TriggerRag::addSplashValue(float value) {
    engine::Object& splash = need(*particleOBJ, "WaterSplash");
    auto grow = [value](engine::Object& o) {
        o.transform().setLocalScale(o.transform().localScale() + glm::vec3(value));
    };
    grow(splash);
    // Leaves out the last child: of four, the first three are handled. Writing i + 1 also keeps an
    // empty splash from wrapping below zero.
    for (size_t i = 0; i + 1 < splash.childCount(); ++i) {
        engine::Object& child = *splash.child(i);
        if (child.childCount() == 0) {
            grow(child);
        } else {
            // A child that has children keeps its own scale, and they grow in its place.
            for (auto& grandchild : child.children()) grow(*grandchild);
        }
    }
}

// ---- Entry counters and the level's goal check ---------------------------------------------

void TriggerRag::onCalcVictory(int colliderInt) {
    const std::string& scene = activeScene();
    // The counters are written before the goal check at the end, so a goal that reads them sees
    // this dive included.
    if (colliderInt == 0) Profile().addEntries(1);
    // The tutorial's entry counts for "Garden". The group below is taken without this
    // substitution, so the goal check goes by the scene's real name.
    const std::string_view map =
        scene == "Tutorial" ? std::string_view("Garden") : mapWordIn(scene);
    if (colliderInt == 0 && !map.empty()) Profile().addMapEntries(map, 1);
    const std::string_view group = mapWordIn(scene);
    if (group.empty() || !isLevelOf(group, scene)) return;
    engine::Object& victory = need(needParent(*flipController), "VictoryMenu");
    LevelGoal* goal = LevelGoal::find(victory, scene);
    // A numbered level must have its goal under the result menu; a missing one stops here instead
    // of passing as a level without a goal.
    if (!goal) throw std::runtime_error("\"" + victory.path() + "\" has no goal " + scene + "Vic");
    goal->onCalcVictory();
}

}  // namespace game
