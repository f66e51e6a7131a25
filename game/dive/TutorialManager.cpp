/*
 * Teaches one dive as a chain of steps kept in tutorialLength. The end of the aim hint opens step
 * 1, a sufficient lean opens 2, a tap jumps into 3, enough turn opens 4 and lifting the finger
 * opens 5. lateUpdate() acts on the current step and drives the dive control that sits beside this
 * object, while the pointer handlers take the player's answers and the coroutines type the hints.
 * All of them share the step and the flags, so a step has to be set before its hint is typed.
 */
#include "game/dive/TutorialManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/common/Statics.h"
#include "game/dive/FlipController.h"
#include "game/dive/PoseBlend.h"
#include "game/dive/StatsLoader.h"
#include "game/dive/TriggerRag.h"

namespace game {

// Static, so the value outlives the component that wrote it; awake() puts it back to 0 for a new
// run.
int TutorialManager::tutorialLength = 0;

DIVER_STATICS(TutorialManager);
DIVER_COMPONENT(TutorialManager);

void TutorialManager::describe(engine::TypeBuilder<TutorialManager>& t) {
    t.field("playerOBJ", &TutorialManager::playerOBJ)
        .optionalField("audioOBJ", &TutorialManager::audioOBJ)
        .field("arrowOBJ", &TutorialManager::arrowOBJ);
}

namespace {

// The first index is a Hint, the second the profile's language number. A further language needs a
// new column here and a higher bound in hintText().
constexpr const char* kHints[4][6] = {
    {"Tap on the screen to start aiming", "Toque na tela para começar a mirar",
     "Toca la pantalla para empezar a apuntar", "Tocca lo schermo per iniziare a mirare",
     "Appuyez sur l'écran pour commencer à viser", "Tippe auf den Bildschirm, um zu zielen"},
    {"Tap again to jump", "Toque novamente para pular", "Toca de nuevo para saltar",
     "Tocca di nuovo per saltare", "Appuyez à nouveau pour sauter", "Tippe erneut um zu springen"},
    {"Hold the screen to make a flip", "Segure a tela para virar",
     "Sostenga la pantalla para hacer un giro", "Tieni lo schermo per fare un capovolgimento",
     "Tenez l'écran pour faire un retournement",
     "Halte den Bildschirm gedrueckt, um einen Salto zu machen"},
    {"Release to break the flip", "Solte para quebrar a virada", "Suelta para romper el flip",
     "Rilascia per rompere il flip", "Relâchez pour casser le flip",
     "Lasse los, um den Salto zu beenden"},
};

// Row numbers into kHints, so the order has to match the rows. They are not step numbers: jumpHint
// is 1 but is typed at step 2.
enum Hint { aimHint, jumpHint, holdHint, releaseHint };

constexpr unsigned char kShownAlpha = 100;

// The length of the UTF-8 sequence a lead byte starts.
size_t sequenceLength(unsigned char lead) {
    // The largest lead is tested first, because 0xF0 would also pass the lower tests. The letter
    // "ç" starts with 0xC3 and gives 2. Anything below 0xC0 gives 1, so the typing loop moves
    // forward on any byte.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string TutorialManager::hintText(int hint, int language) {
    if (hint < 0 || hint > 3 || language < 0 || language > 5) return {};
    return kHints[hint][language];
}

FlipController& TutorialManager::dive() const {
    return need<FlipController>(needParent(object()), "FlipController");
}

// Section 1 holds the aim hint and section 2 the jump hint; section 3 is shared by the hold and
// release hints.
engine::Object& TutorialManager::section(int n) const {
    return need(object(), "Section (" + std::to_string(n) + ")");
}

void TutorialManager::setOverlay(unsigned char alpha) {
    needComponent<engine::Image>(object()).color = engine::Color32{0, 0, 0, alpha};
}

void TutorialManager::showGesture(int n, bool shown) {
    need(section(n), "Finger").setActive(shown);
    need(section(n), "Circle").setActive(shown);
}

// An empty text starts no routine, so the overlay, the section and the step stay as they were.
void TutorialManager::beginHint(int hint, int n) {
    const std::string text = hintText(hint, Profile().language());
    if (text.empty()) return;
    startRoutine(onCreateText(text, &need<engine::Text>(section(n), "Text")));
}

void TutorialManager::awake() {
    tutorialLength = 0;
    engine::Time& time = engine::time();
    time.timeScale = 1.0f;
    // isPressed is a single flag for a single finger; with two fingers down, lifting either one
    // would clear it.
    time.multiTouchEnabled = false;
    time.sleepTimeout = engine::Time::neverSleep;
    startRoutine(setMixer());
    playMusic("MusicOff");
    beginHint(aimHint, 1);
}

engine::Routine TutorialManager::setMixer() {
    co_await engine::nextFrame();
    applyMixerSettings();
}

// textName is taken by value because the coroutine outlives the string local to beginHint(); a
// reference would dangle after the first co_await. textOBJ is a plain pointer and has to stay
// alive until the typing ends.
engine::Routine TutorialManager::onCreateText(std::string textName, engine::Text* textOBJ) {
    needParent(textOBJ->object()).setActive(true);
    setOverlay(kShownAlpha);
    // Holds back the press handling of step 3 in lateUpdate() until the hint is fully typed.
    isSpelling = true;
    textOBJ->text.clear();
    for (size_t i = 0; i < textName.size();) {
        const size_t n = sequenceLength(static_cast<unsigned char>(textName[i]));
        textOBJ->text += textName.substr(i, n);
        i += n;
        co_await engine::nextFrame();
    }
    // Chosen by the step at the end of the typing, not by the hint that was typed. If the player
    // lifts the finger while the release hint is still being typed, the step is already 5 and no
    // gesture changes.
    switch (tutorialLength) {
        case 0:
            isPressed = false;
            tutorialLength = 1;
            showGesture(1, true);
            needComponent<engine::Animator>(object()).play("Finger1");
            break;
        case 2:
            isPressed = false;
            showGesture(2, true);
            needComponent<engine::Animator>(object()).play("Finger2");
            break;
        case 3:
            // Forgets a press made during the typing, so the flip starts only with a new touch.
            isPressed = false;
            showGesture(3, true);
            needComponent<engine::Animator>(object()).play("Finger3");
            break;
        case 4:
            isPressed = false;
            showGesture(3, false);
            break;
        default:
            break;
    }
    isSpelling = false;
}

// Lets the jump run for the given time, then freezes the diver in the air for the hold hint.
// Setting isAnim is what lets lateUpdate() begin reacting to presses in step 3.
engine::Routine TutorialManager::waitCooldown(float time) {
    co_await engine::gameSeconds(time);
    engine::time().timeScale = 0.0f;
    if (tutorialLength == 3) {
        beginHint(holdHint, 3);
        isAnim = true;
    }
}

unsigned TutorialManager::pointerEvents() const {
    return engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Click;
}

// Taps matter only in steps 1 and 2. While the aim hint is being typed the step is still 0, so an
// early tap does nothing.
void TutorialManager::onPointerClick(const engine::PointerEvent&) {
    if (tutorialLength == 1) {
        isAnim = true;
        setOverlay(0);
        section(1).setActive(false);
    } else if (tutorialLength == 2) {
        jump();
    }
}

void TutorialManager::jump() {
    FlipController& fc = dive();
    // Step 3 begins with isAnim off, so lateUpdate() neither freezes time nor starts the flip
    // before waitCooldown() is done.
    isAnim = false;
    tutorialLength = 3;
    engine::time().timeScale = 1.0f;
    setOverlay(0);
    section(2).setActive(false);
    if (audioOBJ)
        if (engine::Object* wind = audioOBJ->find("Wind"))
            if (auto* source = wind->getComponent<engine::AudioSource>()) source->play();
    if (audioOBJ)
        if (auto* sounds = audioOBJ->getComponent<AudioController>()) {
            sounds->playAudio("Woosh2", sounds->woosh2, 1.5f, 0.8f, 0.75f);
            const float voice = Profile().gender() == 2 ? 1.4f : 1.0f;
            sounds->playAudio("Jump", sounds->jump, voice, 0.4f, 1.0f);
        }
    if (playerOBJ)
        if (auto* animator = playerOBJ->getComponent<engine::Animator>())
            animator->setTrigger("onJump");
    if (fc.jumpParticles) fc.jumpParticles->play();
    if (engine::RigidBody* body = fc.bodyRigidbody()) {
        // A kinematic body does not react to impulses, so this has to come before the push. The
        // push follows the pivot's up vector, which is how the lean from step 1 shapes the jump.
        body->isKinematic = false;
        if (engine::Object* pivot = fc.pivot())
            body->addRelativeImpulse(pivot->transform().up() * fc.jumpForce);
    }
    startRoutine(waitCooldown(0.5f));
}

void TutorialManager::onPointerDown(const engine::PointerEvent&) {
    if (tutorialLength == 3) isPressed = true;
}

// In step 3 a lift only pauses the flip: lateUpdate() sees isPressed off and stops time until the
// next press. In step 4 the lift is the awaited answer and lets the dive run on.
void TutorialManager::onPointerUp(const engine::PointerEvent&) {
    if (tutorialLength == 3) {
        isPressed = false;
    } else if (tutorialLength == 4) {
        tutorialLength = 5;
        setOverlay(0);
        engine::time().timeScale = 1.0f;
        isPressed = false;
        section(3).setActive(false);
    }
}

void TutorialManager::lateUpdate() {
    switch (tutorialLength) {
        case 1: {
            if (!isAnim) break;
            engine::Object* pivot = dive().pivot();
            if (!pivot) break;
            float lean = pivot->transform().eulerAngles().x;
            // Folds the angle into -180 to 180 so that a backward lean compares as negative. 350
            // becomes -10 and the aiming goes on; unfolded it would pass the 10 degree test at
            // once.
            if (lean > 180.0f) lean -= 360.0f;
            if (lean < 10.0f) {
                dive().onZielen();
            } else {
                isAnim = false;
                tutorialLength = 2;
                engine::time().timeScale = 0.0f;
                beginHint(jumpHint, 2);
            }
            break;
        }
        case 3:
            // Runs each frame once the hold hint is typed, and switches between flipping with the
            // section hidden and standing still with it shown, as the finger goes down and up.
            if (isAnim && !gotAngle && !isSpelling) {
                if (isPressed) {
                    engine::time().timeScale = 1.0f;
                    setOverlay(0);
                    section(3).setActive(false);
                    dive().onSalto();
                    // Once set, it shuts the block above and lets the one below move to step 4.
                    if (dive().CalcAngle() < 0.0f) gotAngle = true;
                } else {
                    engine::time().timeScale = 0.0f;
                    setOverlay(kShownAlpha);
                    section(3).setActive(true);
                }
            }
            // Past upside down: the release hint comes in the same frame.
            if (gotAngle) {
                showGesture(3, false);
                tutorialLength = 4;
                engine::time().timeScale = 0.0f;
                setOverlay(kShownAlpha);
                // The hold has hidden section 3, so it is shown again for the release hint.
                section(3).setActive(true);
                beginHint(releaseHint, 3);
            }
            break;
        case 5:
            // The spin goes on until TriggerRag reports the first body part in the water.
            if (!TriggerRag::isWater) spinDown();
            break;
        default:
            break;
    }
}

// Opens the diver out of the flip: the pose eases from Frontflip to Zielen while the turning speed
// eases down to minRotation. The steps are scaled by deltaTime, so they follow the game's time.
void TutorialManager::spinDown() {
    FlipController& fc = dive();
    const float dt = engine::time().deltaTime;
    if (fc.arm1) fc.arm1->setActive(false);
    if (fc.arm2) fc.arm2->setActive(false);
    engine::Object* rigs = fc.animationRigs.get();
    if (rigs) {
        easeRig(rigs->find("Zielen"), 1.0f, dt * fc.zielenWeightSpeed);
        easeRig(rigs->find("Frontflip"), 0.0f, dt * fc.saltoWeightSpeed * 1.5f);
    }
    fc.rotationSpeed = ease(fc.rotationSpeed, fc.minRotation, dt * fc.saltoWeightSpeed * 0.5f);
    if (engine::Object* player = engine().findWithTag("Player"))
        if (engine::Object* root = player->parent())
            root->transform().rotate(glm::vec3(1.0f, 0.0f, 0.0f), fc.rotationSpeed * dt);
    // Tested before this frame's turn is added, so a crossing is counted one frame later. With a
    // threshold of 350, a sum of 345 plus 10 gives 355; the next frame adds one to rotationCount
    // and starts again from 0.
    if (fc.rotations > static_cast<float>(fc.rotationThreshhold)) {
        fc.rotations = 0.0f;
        fc.rotationCount += 1.0f;
    }
    fc.rotations += fc.rotationSpeed * dt;
}

}  // namespace game
