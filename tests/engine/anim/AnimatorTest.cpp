/*
 * Plays controllers on an Animator frame by frame and checks the state, the time, the posed
 * objects and the events called. AnimatorTest sets up a small model with four states, and its
 * tests change state with play or with triggers before stepping frames. EventTest uses a clip with
 * three events and an EventLog on the same object that notes each call with its frame number.
 * Expected values follow from the frame count times dt, so changing a clip's duration or keys
 * means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

// Counts the animation events that reach it, by method.
struct EventLog : Component {
    // Entries stay in call order, so a test can check the sequence as well as the frame.
    std::vector<std::pair<std::string, int>> calls;  // method, frame
    // When set, onHit starts "Other" on this animator from inside the event call.
    Animator* playOnHit = nullptr;
    void record(const char* m) { calls.emplace_back(m, engine().time().frameCount); }
    void onStart() { record("onStart"); }
    void onHit() {
        // Recorded before the switch, so the hit is logged whatever play does to the state.
        record("onHit");
        if (playOnHit) playOnHit->play("Other");
    }
    void onEnd() { record("onEnd"); }
    int count(const std::string& m) const {
        int n = 0;
        for (auto& c : calls) n += c.first == m;
        return n;
    }
    // Clips name their event methods as text, so each handler is registered under the name the
    // clip data uses.
    static void describe(TypeBuilder<EventLog>& t) {
        t.method("onStart", &EventLog::onStart)
            .method("onHit", &EventLog::onHit)
            .method("onEnd", &EventLog::onEnd);
    }
};
DIVER_COMPONENT(EventLog);

// Idle has no tracks, so nothing is posed until a trigger or a play call leaves it. Jump can be
// reached by trigger only from Aim, while Crash can be reached from every state.
const char* diverController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"duration": 1, "loop": true}},
    {"name": "Aim", "clip": {"duration": 0.5,
      "tracks": [{"path": "Body", "property": "localPosition",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 3]}]}]}},
    {"name": "Jump", "clip": {"duration": 1,
      "tracks": [{"path": "Body/Arm", "property": "localScale",
                  "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 3, 4]},
                           {"time": 1, "value": [1, 1, 1]}]},
                 {"path": "Body/Arm", "property": "localRotation",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [60, 0, 0]}]}]}},
    {"name": "Crash", "clip": {"duration": 1}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Aim", "trigger": "onZielen"},
    {"from": "Aim", "to": "Jump", "trigger": "onJump"},
    {"from": "*", "to": "Crash", "trigger": "onCrash"}
  ]
})";

// Builds Diver with Body below it and Arm below that. Track paths start under the animator's
// object, so "Body/Arm" finds arm, and the names here must match the paths in diverController.
struct AnimatorTest : AnimFixture {
    Object* model = nullptr;
    Object* body = nullptr;
    Object* arm = nullptr;
    Animator* anim = nullptr;
    AnimatorTest() {
        model = &e.createObject("Diver");
        body = &model->createChild("Body");
        arm = &body->createChild("Arm");
        anim = &model->addComponent<Animator>();
        setField(*anim, "controller", Json::parse(diverController));
    }
};

}  // namespace

TEST_F(AnimatorTest, PlayByNameStartsTheStateFromItsBeginning) {
    // The default state is current before any frame has run.
    EXPECT_EQ(anim->currentState(), "Idle");
    frames(20);
    anim->play("Aim");
    EXPECT_EQ(anim->currentState(), "Aim");
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    frames(15);  // a quarter of a second into the half-second clip
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    expectVec(body->transform().localPosition(), {0, 0, 1.5f});

    anim->play("Aim");  // the same state again restarts it
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    frames(1);
    // Normalized time counts clip lengths, not seconds: one frame of 1/60 s is 1/30 of the
    // half-second Aim clip.
    EXPECT_NEAR(anim->normalizedTime(), dt / 0.5f, 1e-5f);

    // An unknown name is no error here and leaves the running state in place.
    anim->play("NoSuchState");
    EXPECT_EQ(anim->currentState(), "Aim");
}

// One transition is taken per frame. With onJump already waiting, the frame after onZielen gets
// only as far as Aim, and the next one uses onJump to reach Jump. A trigger is cleared when a
// transition takes it, not when it fails to match.
TEST_F(AnimatorTest, TriggersMoveAlongTheirTransitionsAndWaitUntilOneTakesThem) {
    anim->setTrigger("onJump");  // no transition from Idle takes it yet
    frames(2);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->hasTrigger("onJump"));

    anim->setTrigger("onZielen");
    frames(1);
    EXPECT_EQ(anim->currentState(), "Aim");
    EXPECT_FALSE(anim->hasTrigger("onZielen"));
    frames(1);  // the kept trigger moves on from the new state
    EXPECT_EQ(anim->currentState(), "Jump");
    EXPECT_FALSE(anim->hasTrigger("onJump"));
    // The frame that takes the transition also advances the new state by one dt, and Jump lasts
    // one second, so its normalized time is dt itself.
    EXPECT_NEAR(anim->normalizedTime(), dt, 1e-5f);

    anim->setTrigger("onCrash");  // from any state
    frames(1);
    EXPECT_EQ(anim->currentState(), "Crash");
}

TEST_F(AnimatorTest, TracksInterpolateBetweenKeysAndHoldTheLastAtTheEnd) {
    anim->play("Jump");
    frames(15);  // 0.25 s
    // Halfway between the keys at 0 and 0.5 s: 1 to 2 gives 1.5, 1 to 3 gives 2 and 1 to 4 gives
    // 2.5. The rotation keys are a full second apart, so the same moment is a quarter of 60
    // degrees.
    expectVec(arm->transform().localScale(), {1.5f, 2.0f, 2.5f});
    expectVec(arm->transform().localEulerAngles(), {15, 0, 0}, 1e-3f);
    frames(15);  // 0.5 s, on the middle key
    expectVec(arm->transform().localScale(), {2, 3, 4});
    frames(90);  // past the end of the one-shot clip
    expectVec(arm->transform().localScale(), {1, 1, 1});
    expectVec(arm->transform().localEulerAngles(), {60, 0, 0}, 1e-3f);
    // After 120 frames the one-second clip has run for two seconds. The pose holds its last key,
    // but normalized time keeps counting past 1.
    EXPECT_GT(anim->normalizedTime(), 1.9f);
}

// A track without a path drives components on the animator's own object, here the AudioSource,
// while "Fade" leads to the child's Image.
TEST_F(AnimFixture, ColourAndVolumeTracksDriveTheImageAndTheSource) {
    Object& music = e.createObject("Music");
    auto& source = music.addComponent<AudioSource>();
    Image& overlay = music.createChild("Fade").addComponent<Image>();
    auto& anim = music.addComponent<Animator>();
    setField(anim, "controller", Json::parse(R"({"states": [
        {"name": "MusicOn", "clip": {"duration": 1, "tracks": [
            {"property": "volume", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
            {"path": "Fade", "property": "color",
             "keys": [{"time": 0, "value": [0, 0, 0, 255]}, {"time": 1, "value": "#ffffff00"}]}]}},
        {"name": "MusicOff", "clip": {"duration": 0.5, "tracks": [
            {"property": "volume", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]}}]})"));
    frames(15);
    EXPECT_NEAR(source.volume, 0.25f, 1e-4f);
    // A quarter of the way, each colour channel is at 63.75 and alpha at 191.25, rounded to 64 and
    // 191. The two keys also mix the array and the hex form of a colour.
    EXPECT_EQ(overlay.color, (Color32{64, 64, 64, 191}));
    anim.play("MusicOff");
    frames(40);
    EXPECT_EQ(source.volume, 0.0f);
}

TEST_F(AnimatorTest, ScaledAnimatorStopsAtTimeScaleZeroWhileUnscaledGoesOn) {
    Object& music = e.createObject("Music");
    auto& unscaled = music.addComponent<Animator>();
    setField(unscaled, "controller", Json::parse(diverController));
    setField(unscaled, "updateMode", "unscaled");
    anim->play("Jump");
    unscaled.play("Jump");
    // Both animators advance for these six frames. The thirty that follow at time scale zero count
    // only for the unscaled one, which ends at 6 + 30 = 36 frames.
    frames(6);
    e.time().timeScale = 0.0f;
    frames(30);
    EXPECT_NEAR(anim->normalizedTime(), 6 * dt, 1e-5f);
    EXPECT_NEAR(unscaled.normalizedTime(), 36 * dt, 1e-5f);
    EXPECT_EQ(unscaled.currentState(), "Jump");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndTime) {
    anim->play("Aim");
    frames(6);
    const glm::vec3 held = body->transform().localPosition();
    anim->setEnabled(false);
    // A disabled animator writes no pose, so a value set from outside survives until it is enabled
    // again.
    body->transform().setLocalPosition({5, 5, 5});
    frames(10);
    expectVec(body->transform().localPosition(), {5, 5, 5});
    anim->setEnabled(true);
    frames(1);
    EXPECT_NEAR(anim->normalizedTime(), 7 * dt / 0.5f, 1e-5f);
    // The track gives z = 0.6 after six frames and 0.7 after seven. The ten disabled frames add
    // nothing.
    EXPECT_GT(body->transform().localPosition().z, held.z);
}

TEST_F(AnimatorTest, MissingTargetsAreSkipped) {
    // Renamed before Jump starts, so its path "Body/Arm" finds nothing. The state's time runs on
    // regardless and the arm keeps its own scale.
    arm->setName("Renamed");
    anim->play("Jump");
    frames(30);  // reports the path once and plays on
    EXPECT_EQ(anim->currentState(), "Jump");
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    expectVec(arm->transform().localScale(), {1, 1, 1});
}

namespace {

struct EventTest : AnimFixture {
    Object* obj = nullptr;
    Animator* anim = nullptr;
    EventLog* log = nullptr;
    // The events stand in the data in reverse order of their times, yet the calls are expected in
    // time order, so playback may not rely on the order of the list.
    void make(bool loop) {
        obj = &e.createObject("Launch");
        log = &obj->addComponent<EventLog>();
        anim = &obj->addComponent<Animator>();
        Json c = Json::parse(R"({"states": [
            {"name": "Open", "clip": {"duration": 1, "events": [
                {"time": 1, "method": "onEnd"}, {"time": 0.5, "method": "onHit"},
                {"time": 0, "method": "onStart"}]}},
            {"name": "Other", "clip": {"duration": 1}}]})");
        // Only Open gets the flag; it is the first state and the one that plays without a play
        // call.
        c["states"][0]["clip"]["loop"] = loop;
        setField(*anim, "controller", c);
    }
};

}  // namespace

TEST_F(EventTest, OneShotEventsFireOnceEachAtTheirTimeIncludingStartAndEnd) {
    make(false);
    // Twice the clip's length, so a one-shot that wrapped or fired its end again would raise the
    // counts.
    frames(120);
    EXPECT_EQ(log->count("onStart"), 1);
    EXPECT_EQ(log->count("onHit"), 1);
    EXPECT_EQ(log->count("onEnd"), 1);
    ASSERT_EQ(log->calls.size(), 3u);
    EXPECT_EQ(log->calls[0], std::make_pair(std::string("onStart"), 1));
    // The frame whose playback passes 0.5 s, and the one that reaches the end.
    EXPECT_EQ(log->calls[1].second, 30);
    EXPECT_EQ(log->calls[2].second, 60);
}

TEST_F(EventTest, LoopingEventsFireOnEveryPass) {
    make(true);
    // Playback passes onHit at 0.5, 1.5 and 2.5 s. It wraps at 1 and 2 s, and each wrap fires both
    // the end event of the old pass and the start event of the new one.
    frames(150);  // 2.5 loops
    EXPECT_EQ(log->count("onHit"), 3);
    EXPECT_EQ(log->count("onStart"), 3);  // the first frame and each wrap
    EXPECT_EQ(log->count("onEnd"), 2);
}

TEST_F(EventTest, ReplayingFiresTheStartAgainAndAHandlerMayChangeTheState) {
    make(false);
    frames(10);
    // Playing the running state again rewinds it, so the event at time 0 is due a second time on
    // the next frame.
    anim->play("Open");
    frames(1);
    EXPECT_EQ(log->count("onStart"), 2);

    log->playOnHit = anim;  // onHit switches away: the end event of this pass never fires
    // Long enough for Open to reach its end, so the missing onEnd comes from the switch and not
    // from stopping early.
    frames(60);
    EXPECT_EQ(anim->currentState(), "Other");
    EXPECT_EQ(log->count("onHit"), 1);
    EXPECT_EQ(log->count("onEnd"), 0);
}

TEST_F(EventTest, EventsWaitWhileScaledTimeStands) {
    make(false);
    e.time().timeScale = 0.0f;
    frames(100);
    EXPECT_EQ(log->count("onStart"), 1);  // time 0 is reached without time passing
    EXPECT_EQ(log->count("onHit"), 0);
    e.time().timeScale = 1.0f;
    // Thirty frames bring the clip exactly to 0.5 s; the hundred frames at time scale zero
    // contributed nothing.
    frames(30);
    EXPECT_EQ(log->count("onHit"), 1);
}
