/*
 * Shows the "High" or "Low" child of an object from the stored graphics switch, and runs the panel
 * that asks for that switch and the arrow help. At its start the panel either closes at once, when
 * the profile already holds an answer, or shows its rows as the profile has them. A tap on a row
 * writes that choice to the profile straight away, while "Continue" stores the answered mark and
 * calls the panel's close, which lets the fade begin.
 */
#include "game/menu/GraphicsQuestion.h"

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "game/common/FadeIn.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/SettingsLoader.h"

namespace game {

DIVER_COMPONENT(GraphicsSet);
DIVER_COMPONENT(GraphicsQuestion);
DIVER_COMPONENT(GraphicsButtons);

void GraphicsQuestion::describe(engine::TypeBuilder<GraphicsQuestion>& t) {
    t.field("poolSound", &GraphicsQuestion::poolSound);
}

void GraphicsButtons::describe(engine::TypeBuilder<GraphicsButtons>& t) {
    describeButton(t);
    t.field("graphicsOBJ", &GraphicsButtons::graphicsOBJ);
}

void GraphicsSet::show(engine::Object& set, bool high) {
    need(set, "High").setActive(high);
    need(set, "Low").setActive(!high);
}

void GraphicsSet::awake() {
    show(object(), Profile().switchValue(Profile::Switch::graphics) != 0);
}

// Runs from two places: start, when the question was answered earlier, and the tap on "Continue".
// The "Fade" object is looked up under the panel's parent, so the two must stay siblings.
void GraphicsQuestion::close() {
    object().setActive(false);
    if (poolSound) poolSound->setActive(true);
    engine::Object& fade = need(needParent(object()), "Fade");
    if (auto* anim = fade.getComponent<engine::Animator>()) anim->setEnabled(true);
    needComponent<FadeIn>(fade).setEnabled(true);
}

void GraphicsQuestion::start() {
    Profile profile;
    if (profile.graphicsQuestion() != 0) {
        close();
        return;
    }
    engine::Object& label = need(object(), "Label");
    label.setActive(true);
    for (Profile::Switch s : {Profile::Switch::graphics, Profile::Switch::arrowHelp})
        showSwitch(need(label, Profile::switchName(s)), profile.switchValue(s) != 0);
}

engine::Object& GraphicsButtons::target() {
    engine::Object* sw = object().find("Switch");
    return sw ? *sw : object();
}

void GraphicsButtons::onAction() {
    Profile profile;
    if (object().name() == "Continue") {
        // The mark is stored before the panel closes, so the next start takes the early exit.
        profile.setGraphicsQuestion(1);
        // "Continue", "Label", the question.
        engine::Object& question = needParent(needParent(object()));
        needComponent<GraphicsQuestion>(question).close();
        playClick(0.75f, 1.0f);
        return;
    }
    engine::Object* on = object().find("Switch/On");
    if (!on) return;
    // The new state is the opposite of what the row shows, not of what is stored: with "On"
    // visible, the tap gives false and stores 0.
    const bool turnOn = !on->activeSelf();
    playSwitchSound(audioOBJ, turnOn);
    showSwitch(object(), turnOn);
    const auto s = Profile::switchNamed(object().name());
    // A row named after neither of these switches changes its look and plays its sound, but stores
    // nothing.
    if (s == Profile::Switch::graphics) {
        profile.setSwitch(*s, turnOn ? 1 : 0);
        if (graphicsOBJ) GraphicsSet::show(*graphicsOBJ, turnOn);
    } else if (s == Profile::Switch::arrowHelp) {
        profile.setSwitch(*s, turnOn ? 1 : 0);
    }
}

}  // namespace game
