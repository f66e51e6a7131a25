#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    static void describe(TypeBuilder<AnimatorState>& t) {
        t.field("name", &AnimatorState::name).field("clip", &AnimatorState::clip);
    }
};

// On the trigger, the animator moves from `from` ("*" is any state) to the start of `to`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    static void describe(TypeBuilder<AnimatorTransition>& t) {
        t.field("from", &AnimatorTransition::from)
            .field("to", &AnimatorTransition::to)
            .field("trigger", &AnimatorTransition::trigger);
    }
};

// The states and transitions of an animator, stored inline with its component.
struct AnimatorController {
    static constexpr const char* anyState = "*";

    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    static void describe(TypeBuilder<AnimatorController>& t);
    // -1 when no state has the name.
    int indexOf(const std::string& stateName) const;
    int defaultIndex() const;
    bool usesTrigger(const std::string& trigger) const;
    // Throws FieldError naming the field and value of the first problem.
    void check() const;
};

// Read through its describe(), then checked.
template <>
struct FieldKindOf<AnimatorController> {
    static const FieldKind& get();
};

}  // namespace engine
