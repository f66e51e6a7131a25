#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Object;

// Which clock drives an animator: game time stops at time scale 0, unscaled time does not.
enum class AnimatorUpdateMode { Scaled, Unscaled };

template <>
struct FieldKindOf<AnimatorUpdateMode> {
    static const FieldKind& get();
};

// Plays one state of its controller at a time: the clip's tracks pose objects below the animator,
// its events call named methods on the animator's own object. A disabled or inactive animator
// holds its state and time until it runs again. The AnimationSystem advances it each frame.
class Animator : public Component {
  public:
    AnimatorController controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

    static void describe(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller).field("updateMode", &Animator::updateMode);
    }

    // Starts the state from its beginning; an unknown name is reported and changes nothing.
    void play(const std::string& stateName);
    // Kept until a transition from the current state (or any state) takes it.
    void setTrigger(const std::string& name);
    bool hasTrigger(const std::string& name) const;

    // Empty when the controller has no states.
    const std::string& currentState() const;
    // Seconds since the state began, over the clip's duration; counts on past 1.
    float normalizedTime() const;

    // One step of playback: takes a pending trigger, moves the time, poses the tracks, fires the
    // events passed. Called by the AnimationSystem with the clock of updateMode.
    void advance(float dt);

  private:
    void ensureState();
    void enter(int index);
    void takeTrigger();
    void sample(const AnimationClip& clip, double t);
    void fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    Object* bind(size_t track, const std::string& path);
    // Reports a track's missing target once per state entry.
    void warnMissing(size_t track, const char* problem);

    int current_ = -1;
    bool entered_ = false;
    bool fresh_ = false;  // the state has not been advanced since it began
    double time_ = 0.0;
    unsigned generation_ = 0;  // bumped on every state change
    std::vector<std::string> triggers_;
    std::vector<Handle<Object>> bound_;
    std::vector<bool> warned_;
    AnimationListing listing_{*this};
};

}  // namespace engine
