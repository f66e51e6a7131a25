/*
 * Feeds animation data written as JSON through the registered fields and looks at what is refused,
 * what is written back and what is registered. A table of faulty controllers goes to one Animator,
 * and each message must contain the expected path and reason. A valid controller is set with
 * setField and has to come back equal through the field's write function. The last test looks up
 * the animation components by name in the type registry and asks for their fields.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/FieldCodec.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// A controller with one state whose clip is `clip`.
Json withClip(const std::string& clip) {
    // The clip text is pasted in as it stands, so it must be a complete JSON value. With
    // {"duration": 0} the parser sees {"states": [{"name": "A", "clip": {"duration": 0}}]}.
    return Json::parse(R"({"states": [{"name": "A", "clip": )" + clip + "}]}");
}

// One row of the table of refusals. The reason is searched for inside the message, so a row may
// give the whole path from states down or just the tail that matters to it.
struct BadData {
    const char* what;
    Json controller;
    const char* reason;  // part of the message
};

}  // namespace

// Positions in the expected paths count from zero and point at the entry that breaks the rule:
// with keys at 0.5 and then 0.2, the second key is blamed, as [1].
TEST(AnimationData, RefusedControllersNameTheFieldAndValue) {
    Engine e;
    auto& anim = e.createObject("A").addComponent<Animator>();
    const BadData cases[] = {
        {"unknown property",
         withClip(R"({"tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]})"),
         R"(states: [0]: clip: tracks: [0]: property: unknown property "size")"},
        {"vector of the wrong length",
         withClip(
             R"({"tracks": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 2]}]}]})"),
         "tracks: [0]: keys: [0]: value: expected an array of 3 numbers, got [1,2]"},
        {"volume above 1",
         withClip(R"({"tracks": [{"property": "volume", "keys": [{"time": 0, "value": 1.5}]}]})"),
         "value: expected a volume from 0 to 1, got 1.5"},
        {"colour out of bytes",
         withClip(
             R"({"tracks": [{"property": "color", "keys": [{"time": 0, "value": [0, 0, 300, 0]}]}]})"),
         "value: expected a colour"},
        {"keys out of order", withClip(R"({"tracks": [{"property": "localPosition", "keys": [
             {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]})"),
         "keys: [1]: time: 0.2 comes before the previous key's 0.5"},
        {"key past the end",
         withClip(R"({"duration": 1, "tracks": [{"property": "localPosition", "keys": [
             {"time": 2, "value": [0, 0, 0]}]}]})"),
         "tracks: [0]: keys: [0]: time 2 is past the clip's duration 1"},
        {"track without keys",
         withClip(R"({"tracks": [{"property": "localPosition", "keys": []}]})"),
         "keys: expected an array of at least one key"},
        {"zero duration", withClip(R"({"duration": 0})"), "clip: duration: must be above 0, got 0"},
        {"event after the end",
         withClip(R"({"duration": 1, "events": [{"time": 1.5, "method": "onSwitch"}]})"),
         "events: [0]: time: 1.5 is outside 0 to 1"},
        {"event without a method", withClip(R"({"events": [{"time": 0}]})"),
         "events: [0]: method: names no method"},
        {"unknown clip field", withClip(R"({"length": 1})"), R"(unknown field "length")"},
        {"duplicate state", Json::parse(R"({"states": [{"name": "A"}, {"name": "A"}]})"),
         R"(states: [1]: name: "A" names two states)"},
        {"missing default", Json::parse(R"({"defaultState": "B", "states": [{"name": "A"}]})"),
         R"(defaultState: no state is named "B")"},
        {"transition to nowhere", Json::parse(R"({"states": [{"name": "A"}],
                         "transitions": [{"from": "*", "to": "Jmp", "trigger": "onJump"}]})"),
         R"(transitions: [0]: to: no state is named "Jmp")"},
        {"transition from nowhere", Json::parse(R"({"states": [{"name": "A"}],
                         "transitions": [{"from": "Any", "to": "A", "trigger": "onJump"}]})"),
         R"(transitions: [0]: from: no state is named "Any")"},
    };
    for (const auto& c : cases) {
        // A row whose text is not found fails with its label and the whole message, and the loop
        // goes on, so one run shows every row that differs.
        const std::string reason = fieldError(anim, "controller", c.controller);
        EXPECT_NE(reason.find(c.reason), std::string::npos)
            << c.what << ": got \"" << reason << "\"";
    }
    // The refusal of an unknown word has to list both words that are accepted.
    EXPECT_NE(fieldError(anim, "updateMode", "realtime").find(R"("scaled" or "unscaled")"),
              std::string::npos);
}

// The data includes values a writer could easily drop, such as an empty path and a loop flag of
// false. Leaving one out, or adding a field that was not read, makes the two sides differ.
TEST(AnimationData, ControllerWritesBackWhatItRead) {
    Engine e;
    auto& anim = e.createObject("A").addComponent<Animator>();
    const Json data = Json::parse(R"({
      "defaultState": "Fade",
      "states": [{"name": "Fade", "clip": {"duration": 0.5, "loop": false,
        "tracks": [{"path": "Overlay", "property": "color",
                    "keys": [{"time": 0, "value": [0, 0, 0, 255]}, {"time": 0.5, "value": [0, 0, 0, 0]}]},
                   {"path": "", "property": "volume", "keys": [{"time": 0.5, "value": 0.25}]}],
        "events": [{"time": 0.5, "method": "onSwitch"}]}}],
      "transitions": [{"from": "*", "to": "Fade", "trigger": "onFade"}]})");
    setField(anim, "controller", data);
    // The writer is reached by the same field name that setField was given.
    const FieldInfo* f = TypeRegistry::instance().infoOf(anim)->field("controller");
    EXPECT_EQ(f->write(&anim), data);
}

// Checks presence only: a component may register further fields without failing here, but renaming
// or removing a listed one does.
TEST(AnimationData, EveryAnimationTypeIsRegisteredWithItsFields) {
    struct Expect {
        const char* type;
        std::vector<const char*> fields;
    };
    const Expect all[] = {
        {"Animator", {"controller", "updateMode"}},
        {"PoseRig", {"weight", "pose"}},
        {"RigBuilder", {"rigs"}},
        {"ParticleSystem",
         {"playOnAwake", "looping", "duration", "rate", "burstCount", "startLifetime", "startSpeed",
          "startSize", "gravityModifier", "startColor", "coneAngle", "maxParticles"}},
        {"TrailRenderer", {"emitting", "time", "width", "minVertexDistance"}},
    };
    for (const auto& x : all) {
        const TypeInfo* info = TypeRegistry::instance().find(x.type);
        // Stops the test at an unregistered type because info is dereferenced below. A missing
        // field only reports itself, so the remaining fields are still checked.
        ASSERT_NE(info, nullptr) << x.type;
        for (const char* f : x.fields) EXPECT_NE(info->field(f), nullptr) << x.type << "." << f;
    }
}
