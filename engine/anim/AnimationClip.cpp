/*
 * Reads, checks, writes and samples animation clips. A clip is read field by field from its
 * description and then checked as a whole, while each track has a hand-written reader, because its
 * property decides how its key values are read. Every value is held in a vec4 whatever the
 * property, so readValue and writeValue must agree on its layout. Sampling relies on the key order
 * that reading a track enforces. Errors gain their place in the data as they pass outwards, as in
 * "keys: [2]: value: " and then the reason.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/DescribedCodec.h"
#include "engine/scene/NumberRange.h"

namespace engine {

namespace {

struct PropertyName {
    TrackProperty property;
    const char* name;
};
// Used in both directions, name to property and back. A new property needs a row here and, unless
// it is a vector, its own case in readValue and writeValue: their default takes it for three
// numbers, held to the range for scales.
constexpr PropertyName propertyNames[] = {
    {TrackProperty::LocalPosition, "localPosition"},
    {TrackProperty::LocalRotation, "localRotation"},
    {TrackProperty::LocalScale, "localScale"},
    {TrackProperty::Color, "color"},
    {TrackProperty::Volume, "volume"},
};

// A stream prints six significant digits, so a float 0.1 reads as 0.1 in a message and not as
// 0.10000000149.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

glm::vec4 readValue(TrackProperty p, const Json& j, LoadContext& ctx) {
    switch (p) {
        case TrackProperty::Color: {
            Color32 c;
            FieldCodec<Color32>::read(c, j, ctx);
            // Channels stay on the 0 to 255 scale of Color32, as floats, so halfway from 0 to 255
            // a sample gives 127.5.
            return {c.r, c.g, c.b, c.a};
        }
        case TrackProperty::Volume: {
            float v = 0.0f;
            FieldCodec<float>::read(v, j, ctx);
            // Written as a negated range so that NaN, which fails every comparison, is turned down
            // too.
            if (!(v >= 0.0f && v <= 1.0f))
                throw FieldError("expected a volume from 0 to 1, got " + detail::shown(j));
            return {v, 0.0f, 0.0f, 0.0f};
        }
        default: {
            const NumberRange range = p == TrackProperty::LocalPosition   ? objectPlace
                                      : p == TrackProperty::LocalRotation ? objectTurn
                                                                          : objectScale;
            if (auto why = numbersProblem(j, range)) throw FieldError(*why);
            glm::vec3 v;
            FieldCodec<glm::vec3>::read(v, j, ctx);
            return {v, 0.0f};
        }
    }
}

Json writeValue(TrackProperty p, const glm::vec4& v) {
    switch (p) {
        case TrackProperty::Color:
            // The casts drop any fraction; channels that came through readValue are whole numbers
            // and survive unchanged.
            return FieldCodec<Color32>::write({static_cast<uint8_t>(v.r), static_cast<uint8_t>(v.g),
                                               static_cast<uint8_t>(v.b),
                                               static_cast<uint8_t>(v.a)});
        case TrackProperty::Volume:
            return v.x;
        default:
            return FieldCodec<glm::vec3>::write(glm::vec3(v));
    }
}

// Takes the two fields in either order and allows no others. The property must be known by now, as
// it decides what a valid value is.
void readKey(Keyframe& k, TrackProperty p, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) detail::wrongType("a key {\"time\": seconds, \"value\": ...}", j);
    bool haveTime = false, haveValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool isTime = it.key() == "time";
        if (!isTime && it.key() != "value") throw FieldError("unknown field \"" + it.key() + "\"");
        try {
            if (isTime)
                FieldCodec<float>::read(k.time, it.value(), ctx);
            else
                k.value = readValue(p, it.value(), ctx);
        } catch (const FieldError& e) {
            throw FieldError(it.key() + ": " + e.what());
        }
        (isTime ? haveTime : haveValue) = true;
    }
    if (!haveTime) throw FieldError("missing field \"time\"");
    if (!haveValue) throw FieldError("missing field \"value\"");
}

}  // namespace

const char* trackPropertyName(TrackProperty p) {
    for (auto& n : propertyNames)
        if (n.property == p) return n.name;
    return "?";
}

// Holds the first value before the first key and the last value after the last, and mixes linearly
// between. With keys at 0, 1 and 3, a t of 1.5 lies between the last two, and (1.5 - 1) / 2 mixes
// in a quarter of the later value. Components are mixed one by one, rotations included, so 350 to
// 10 runs down through 180 and not the short way round.
glm::vec4 AnimationTrack::sample(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t. Where inner keys share a time, t at that time passes all of them
    // and the last one's value counts, which makes a jump possible. The returns above leave a key
    // on both sides of t.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    if (span <= 0.0f) return next->value;
    return glm::mix(prev->value, next->value, (t - prev->time) / span);
}

void AnimationClip::describe(TypeBuilder<AnimationClip>& t) {
    t.field("duration", &AnimationClip::duration, 0, 3600)
        .field("loop", &AnimationClip::loop)
        .field("tracks", &AnimationClip::tracks)
        .field("events", &AnimationClip::events);
}

// Holds the rules that span several fields, and puts the events in time order. The duration comes
// first because the times of keys and events are measured against it.
void AnimationClip::check() {
    if (!(std::isfinite(duration) && duration > 0.0f))
        throw FieldError("duration: must be above 0, got " + number(duration));
    for (size_t i = 0; i < tracks.size(); ++i)
        for (size_t k = 0; k < tracks[i].keys.size(); ++k) {
            const float t = tracks[i].keys[k].time;
            // An end check is enough here, as readTrack has already refused times before 0.
            if (t > duration)
                throw FieldError("tracks: [" + std::to_string(i) + "]: keys: [" +
                                 std::to_string(k) + "]: time " + number(t) +
                                 " is past the clip's duration " + number(duration));
        }
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = "events: [" + std::to_string(i) + "]: ";
        if (!(events[i].time >= 0.0f && events[i].time <= duration))
            throw FieldError(at + "time: " + number(events[i].time) + " is outside 0 to " +
                             number(duration));
        if (events[i].method.empty()) throw FieldError(at + "method: names no method");
    }
    // Sorting comes after the checks, so an index in their messages is still the place in the
    // file. It is stable: events at the same time keep the order they were written in.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

namespace {
void readTrack(AnimationTrack& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) detail::wrongType("a track {\"path\", \"property\", \"keys\"}", j);
    v = AnimationTrack{};
    // Unknown names are refused before anything is read, so a misspelt "path" is reported and not
    // taken for a missing one.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            throw FieldError("unknown field \"" + it.key() + "\"");

    // Looked up by name and not met in file order, since the keys below cannot be read until the
    // property is known.
    auto prop = j.find("property");
    if (prop == j.end()) throw FieldError("missing field \"property\"");
    if (!prop->is_string())
        throw FieldError("property: expected a string, got " + detail::shown(*prop));
    const std::string name = prop->get<std::string>();
    bool known = false;
    for (auto& n : propertyNames)
        if (name == n.name) {
            v.property = n.property;
            known = true;
        }
    if (!known)
        throw FieldError("property: unknown property " + animdata::quoted(name) +
                         ", expected localPosition, localRotation, localScale, color or volume");

    // The one optional field; without it the track keeps its default path.
    if (auto path = j.find("path"); path != j.end()) {
        try {
            FieldCodec<std::string>::read(v.path, *path, ctx);
        } catch (const FieldError& e) {
            throw FieldError(std::string("path: ") + e.what());
        }
    }

    auto keys = j.find("keys");
    if (keys == j.end()) throw FieldError("missing field \"keys\"");
    // An empty array is refused, so a track read from data has at least one key to sample.
    if (!keys->is_array() || keys->empty())
        throw FieldError("keys: expected an array of at least one key, got " +
                         detail::shown(*keys));
    v.keys.resize(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string at = "keys: [" + std::to_string(i) + "]: ";
        try {
            readKey(v.keys[i], v.property, (*keys)[i], ctx);
        } catch (const FieldError& e) {
            throw FieldError(at + e.what());
        }
        if (v.keys[i].time < 0.0f)
            throw FieldError(at + "time: " + number(v.keys[i].time) + " is before 0");
        // Equal times pass and give a jump; a step back is an error, because the search in
        // sample() needs keys in order of time.
        if (i > 0 && v.keys[i].time < v.keys[i - 1].time)
            throw FieldError(at + "time: " + number(v.keys[i].time) +
                             " comes before the previous key's " + number(v.keys[i - 1].time));
    }
}

// Writes the form readTrack accepts, with the path included even when it is empty.
Json writeTrack(const AnimationTrack& v) {
    Json keys = Json::array();
    for (auto& k : v.keys)
        keys.push_back({{"time", k.time}, {"value", writeValue(v.property, k.value)}});
    return {{"path", v.path}, {"property", trackPropertyName(v.property)}, {"keys", keys}};
}
}  // namespace

const FieldKind& FieldKindOf<AnimationTrack>::get() {
    return codecKind<readTrack, writeTrack>();
}

namespace {
void readClip(AnimationClip& v, const Json& j, LoadContext& ctx) {
    // Starts from a fresh clip, so a field the data leaves out does not keep a value from an
    // earlier read.
    v = AnimationClip{};
    animdata::readDescribed(v, j, ctx);
    // Runs once all fields are in, since the duration may be written after the tracks it limits.
    v.check();
}

Json writeClip(const AnimationClip& v) {
    return animdata::writeDescribed(v);
}
}  // namespace

const FieldKind& FieldKindOf<AnimationClip>::get() {
    return codecKind<readClip, writeClip>();
}

}  // namespace engine
