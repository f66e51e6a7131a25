/*
 * Plays the states of an AnimatorController over time. advance() is the step: it enters the
 * default state if none was entered yet, takes at most one pending trigger, moves the clock,
 * writes the sampled tracks to their targets and then fires the events passed. State changes go
 * through enter(), which resets the clock, the cached track targets and the per-track warnings
 * together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/anim/DescribedCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

DIVER_COMPONENT(Animator);

namespace {
void readUpdateMode(AnimatorUpdateMode& v, const Json& j, LoadContext&) {
    if (j == "scaled")
        v = AnimatorUpdateMode::Scaled;
    else if (j == "unscaled")
        v = AnimatorUpdateMode::Unscaled;
    else
        detail::wrongType("\"scaled\" or \"unscaled\"", j);
}

Json writeUpdateMode(const AnimatorUpdateMode& v) {
    return v == AnimatorUpdateMode::Unscaled ? "unscaled" : "scaled";
}
}  // namespace

const FieldKind& FieldKindOf<AnimatorUpdateMode>::get() {
    return codecKind<readUpdateMode, writeUpdateMode>();
}

namespace {
const std::string noState;

// Channels are on the byte scale, not 0 to 1: 127.5 becomes 128, and 300 is held at 255 so that it
// fits a uint8_t.
Color32 toColor(const glm::vec4& v) {
    auto byte = [](float c) {
        return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
    };
    return {byte(v.r), byte(v.g), byte(v.b), byte(v.a)};
}
}  // namespace

void Animator::play(const std::string& stateName) {
    const int index = controller.indexOf(stateName);
    if (index < 0) {
        std::cerr << "Animator on " << object().path() << ": no state is named \"" << stateName
                  << "\"\n";
        return;
    }
    // Needed when play() comes before the first advance(), or ensureState() would replace this
    // state with the default one.
    entered_ = true;
    enter(index);
}

void Animator::setTrigger(const std::string& name) {
    if (!controller.usesTrigger(name))
        std::cerr << "Animator on " << object().path() << ": no transition takes the trigger \""
                  << name << "\"\n";
    // A name is held once however often it is set, so one transition uses it up. A trigger that no
    // transition takes is reported but still kept.
    if (!hasTrigger(name)) triggers_.push_back(name);
}

bool Animator::hasTrigger(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::currentState() const {
    if (current_ >= 0 && current_ < static_cast<int>(controller.states.size()))
        return controller.states[current_].name;
    // Until the first advance() the default state is named, although it has not been entered.
    if (!entered_) {
        const int d = controller.defaultIndex();
        if (d >= 0) return controller.states[d].name;
    }
    return noState;
}

float Animator::normalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(controller.states.size())) return 0.0f;
    return static_cast<float>(time_ / controller.states[current_].clip.duration);
}

void Animator::ensureState() {
    if (entered_) return;
    entered_ = true;
    const int d = controller.defaultIndex();
    if (d >= 0) enter(d);
}

// Uses the index without a test, so it must be that of an existing state. Entering the current
// state again restarts it and counts as a change.
void Animator::enter(int index) {
    current_ = index;
    time_ = 0.0;
    fresh_ = true;
    ++generation_;
    const size_t tracks = controller.states[index].clip.tracks.size();
    bound_.assign(tracks, {});
    warned_.assign(tracks, false);
}

// The order of the transitions decides, not the order in which triggers were set: with "a" then
// "b" pending and the transition for "b" listed first, "b" is taken and "a" waits for a later
// step.
void Animator::takeTrigger() {
    if (triggers_.empty()) return;
    const std::string& here = currentState();
    for (auto& t : controller.transitions) {
        if (t.from != AnimatorController::anyState && t.from != here) continue;
        auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
        if (it == triggers_.end()) continue;
        triggers_.erase(it);
        enter(controller.indexOf(t.to));
        return;
    }
}

void Animator::advance(float dt) {
    ensureState();
    // Follows ensureState(), since enter() leaves entered_ alone and the default state would then
    // replace the one the trigger chose.
    takeTrigger();
    if (current_ < 0 || current_ >= static_cast<int>(controller.states.size())) return;
    const AnimationClip& clip = controller.states[current_].clip;
    const double from = time_;
    const bool includeFrom = fresh_;
    fresh_ = false;
    time_ += dt;
    // The pose comes before the events, so handlers find the objects at the new time. A state
    // started by a handler is first sampled in the next advance().
    sample(clip, time_);
    fireEvents(clip, from, time_, includeFrom);
}

Object* Animator::bind(size_t track, const std::string& path) {
    // A found target is kept while its handle resolves. A missing one is looked up again on each
    // step, so an object that appears later is picked up.
    if (Object* o = bound_[track].get()) return o;
    Object* o = object().find(path);
    bound_[track] = o;
    if (!o) warnMissing(track, "finds no object");
    return o;
}

void Animator::warnMissing(size_t track, const char* problem) {
    if (warned_[track]) return;
    warned_[track] = true;
    const AnimationTrack& t = controller.states[current_].clip.tracks[track];
    std::cerr << "Animator on " << object().path() << ": state \"" << currentState() << "\" track "
              << track << " (" << trackPropertyName(t.property) << " of \"" << t.path << "\") "
              << problem << "\n";
}

void Animator::sample(const AnimationClip& clip, double t) {
    const double d = clip.duration;
    // For a 2 second clip, t = 5 samples 1 when looping and 2 when not. At exactly t = 2 the
    // looping clip is already back at 0.
    const float local = static_cast<float>(clip.loop ? std::fmod(t, d) : std::min(t, d));
    if (bound_.size() != clip.tracks.size()) {  // the controller was replaced from code
        bound_.assign(clip.tracks.size(), {});
        warned_.assign(clip.tracks.size(), false);
    }
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Object* target = bind(i, track.path);
        if (!target) continue;
        const glm::vec4 v = track.sample(local);
        Transform& tr = target->transform();
        switch (track.property) {
            case TrackProperty::LocalPosition:
                tr.setLocalPosition(glm::vec3(v));
                break;
            case TrackProperty::LocalRotation:
                tr.setLocalEulerAngles(glm::vec3(v));
                break;
            case TrackProperty::LocalScale:
                tr.setLocalScale(glm::vec3(v));
                break;
            case TrackProperty::Color:
                if (auto* image = target->getComponent<Image>())
                    image->color = toColor(v);
                else
                    warnMissing(i, "has no Image");
                break;
            case TrackProperty::Volume:
                if (auto* source = target->getComponent<AudioSource>())
                    source->volume = v.x;
                else
                    warnMissing(i, "has no AudioSource");
                break;
        }
    }
}

void Animator::fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty()) return;
    // The counter is compared instead of current_, because a handler that plays the same state
    // again leaves current_ as it was.
    const unsigned generation = generation_;
    const double d = clip.duration;
    // A looping clip passes each event once per cycle.
    const double firstCycle = clip.loop ? std::floor(from / d) : 0.0;
    const double lastCycle = clip.loop ? std::floor(to / d) : 0.0;
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0) {
        for (const AnimationEvent& e : clip.events) {
            const double at = cycle * d + e.time;
            // A step leaves out its start and includes its end, so an event on the border of two
            // steps fires once. When a 1 second loop steps from 0.9 to 1.2, cycles 0 and 1 are
            // tried: an event at 0.1 is skipped at 0.1 and fires at 1.1.
            if (at > to || at < from || (at == from && !includeFrom)) continue;
            if (!TypeRegistry::instance().invoke(object(), e.method))
                std::cerr << "Animator on " << object().path() << ": the event at " << e.time
                          << " s calls \"" << e.method
                          << "\", which no component of the object has\n";
            // The handler may have switched the state or turned the animator off.
            if (generation_ != generation || !isActiveAndEnabled()) return;
        }
    }
}

}  // namespace engine
