#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Collider;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace game {

class AudioController;
class FlipIndex;
struct TrickRule;

// The full-screen dive control of a level canvas: the first press starts aiming, a tap jumps,
// holding spins the diver through flips and releasing eases the spin off. It also picks the
// trick, facing and stats at the level start, moves the camera with the diver, grades the entry
// and slows the body down under water.
class FlipController : public engine::Component {
  public:
    engine::Handle<engine::Object> animationRigs;  // "Zielen", then one rig per trick
    engine::Handle<engine::Object> playerOBJ;      // the model; parent body root, grandparent pivot
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> arrowOBJ;
    engine::Handle<engine::Object> startCollider;
    engine::Handle<engine::Object> poolSound;
    float jumpForce = 150.0f;
    float maxRotation = 500.0f;
    float minRotation = 35.0f;
    float saltoWeightSpeed = 5.0f;
    float zielenWeightSpeed = 5.0f;
    float zielenRotation = 1.0f;
    float maxZielenRotation = 45.0f;
    int rotationThreshhold = 330;
    glm::vec3 cameraOffset{0.0f};
    int jumpState = 0;
    float rotationSpeed = 0.0f;
    float rotationCount = 0.0f;
    float rotations = 0.0f;
    bool isZielen = false;
    int score = 0;
    engine::Handle<engine::Object> activeFlip;
    bool startFlip = false;
    glm::vec3 currentVelocity{0.0f};
    engine::Handle<engine::ParticleSystem> jumpParticles;
    engine::Handle<engine::Object> arm1;
    engine::Handle<engine::Object> arm2;
    float springRotation = 0.0f;
    int coolCounter = 0;
    bool underwater = false;
    bool isPressed = false;
    float pitchIncrease = 0.0f;
    bool waterCounter = false;
    bool waterCounter2 = false;
    float windCounter = 0.0f;
    std::vector<engine::Handle<engine::Collider>> colliders;
    // The limbs' collision layer while diving (they never meet each other), and as a ragdoll.
    std::string limbLayer = "Limbs";
    std::string ragdollLayer = "Ragdoll";
    std::vector<engine::Handle<engine::RigidBody>> rigidbodies;

    // The diver has not jumped yet.
    static inline bool isWaiting = true;
    // Holding the screen spins the diver.
    static inline bool isInteractable = true;
    static void resetStatics();

    static void describe(engine::TypeBuilder<FlipController>& t);

    // Engine entry points.
    void awake() override;
    unsigned pointerEvents() const override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerClick(const engine::PointerEvent& event) override;
    void onUpdateSelected() override;
    void lateUpdate() override;
    // The pause menu hands the control back: the dive goes on from the next frame, whichever way
    // the menu closed (a button in the touch phase, the back key after it).
    void resumeNextFrame();

    // Aiming and the jump.
    void onZielen();
    void PlayWind();
    engine::Routine onEnableStartCollider();

    // In the air: the holding frame, the released frame, the score and the woosh.
    void onSalto();
    void onRelease();
    void setScore(engine::Object* obj, int number);
    void PlayWoosh();

    // Trick, facing and stats.
    void setPlayerDirection();
    void calculatePlayerStats();

    // The body's pitch, the entry grade, the underwater step and the ragdoll.
    float CalcAngle() const;
    void onCalcEntry();
    void onHitWater();
    void TurnRagdollOn();

    // The body root, which carries the flying rigid body, and the pivot above it.
    engine::Object* bodyRoot() const;
    engine::Object* pivot() const;
    engine::RigidBody* bodyRigidbody() const;

  private:
    enum class JumpKind { Tap, Forced };
    void jump(JumpKind kind);
    void halfFlipCheck();
    // Eases the spin speed toward targetSpeed and turns the body by it for turnDt seconds.
    void spin(float targetSpeed, float rate, float turnDt);
    // Eases the body root's world rotation toward target.
    void easeBodyRotation(const glm::quat& target, float rate);
    void turnBody(float degrees);
    void showWholeFlipPopup();
    FlipIndex* flags() const;
    const TrickRule* trickRule() const;
    bool spinning() const;
    bool frontFacing() const;
    bool forwardSpinning() const;
    engine::Object* sibling(const char* name) const;
    engine::Object* scoreText() const;
    AudioController* audio() const;
    // The diver's pose and the camera both read the scaled and the unscaled frame time.
    static float dt();
    static float unscaledDt();

    int heldThroughFrame_ = -1;
    mutable const engine::Object* ruleOf_ = nullptr;
    mutable const TrickRule* rule_ = nullptr;
};

}  // namespace game
