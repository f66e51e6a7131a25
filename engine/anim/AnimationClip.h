#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace engine {

// What a track drives on its target object.
enum class TrackProperty {
    LocalPosition,  // vec3
    LocalRotation,  // Euler degrees, interpolated per axis
    LocalScale,     // vec3
    Color,          // the Image colour, bytes
    Volume,         // the AudioSource volume, 0 to 1
};

// One key: a time in seconds from the clip's start and a value (unused components are 0).
struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};
};

// Keys of one property of one object, found by a path relative to the animator's object
// ("" is the animator's own object). Values between keys are linear; outside, the nearest key.
struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    std::vector<Keyframe> keys;

    glm::vec4 sample(float t) const;
};

// Calls the named method of the components on the animator's object when playback passes time.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    static void describe(TypeBuilder<AnimationEvent>& t) {
        t.field("time", &AnimationEvent::time, 0, 3600).field("method", &AnimationEvent::method);
    }
};

struct AnimationClip {
    float duration = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time once read

    static void describe(TypeBuilder<AnimationClip>& t);
    // Throws FieldError naming the field and value of the first problem; sorts the events.
    void check();
};

const char* trackPropertyName(TrackProperty p);

// {"path": "Label", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, ...]}
template <>
struct FieldKindOf<AnimationTrack> {
    static const FieldKind& get();
};

// Read through its describe(), then checked.
template <>
struct FieldKindOf<AnimationClip> {
    static const FieldKind& get();
};

}  // namespace engine
