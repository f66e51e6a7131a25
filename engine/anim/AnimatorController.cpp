/*
 * Looks up an animator's states by name and validates the whole graph when it is read from JSON.
 * Reading fills the fields and then runs check(), so a controller that loads has unique state
 * names and transitions whose ends exist. One built in code has these guarantees only if check()
 * is called on it.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/DescribedCodec.h"

namespace engine {

void AnimatorController::describe(TypeBuilder<AnimatorController>& t) {
    t.field("defaultState", &AnimatorController::defaultState)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions);
}

int AnimatorController::indexOf(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Gives -1 for an empty list and also when defaultState names no state, which check() rules out
// for data that was read.
int AnimatorController::defaultIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : indexOf(defaultState);
}

bool AnimatorController::usesTrigger(const std::string& trigger) const {
    for (auto& t : transitions)
        if (t.trigger == trigger) return true;
    return false;
}

void AnimatorController::check() const {
    using animdata::quoted;
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = "states: [" + std::to_string(i) + "]: name: ";
        if (states[i].name.empty()) throw FieldError(at + "a state needs a name");
        // indexOf() returns the first match, so a repeated name fails at its later entry: with
        // "run" at 0 and 2, i = 2 gets 0.
        if (indexOf(states[i].name) != static_cast<int>(i))
            throw FieldError(at + quoted(states[i].name) + " names two states");
    }
    if (!defaultState.empty() && indexOf(defaultState) < 0)
        throw FieldError("defaultState: no state is named " + quoted(defaultState));
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string at = "transitions: [" + std::to_string(i) + "]: ";
        if (t.from != anyState && indexOf(t.from) < 0)
            throw FieldError(at + "from: no state is named " + quoted(t.from) +
                             " (\"*\" is any state)");
        if (indexOf(t.to) < 0) throw FieldError(at + "to: no state is named " + quoted(t.to));
        if (t.trigger.empty()) throw FieldError(at + "trigger: names no trigger");
    }
}

namespace {
void readController(AnimatorController& v, const Json& j, LoadContext& ctx) {
    // Starts from the defaults so that nothing of the old value stays behind. The old value is
    // already gone if check() throws.
    v = AnimatorController{};
    animdata::readDescribed(v, j, ctx);
    v.check();
}

Json writeController(const AnimatorController& v) {
    return animdata::writeDescribed(v);
}
}  // namespace

const FieldKind& FieldKindOf<AnimatorController>::get() {
    return codecKind<readController, writeController>();
}

}  // namespace engine
