#include "game/menu/GraphicsQuestion.h"

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "game/common/FadeIn.h"
#include "game/common/InterfaceSounds.h"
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
    show(object(), engine::Prefs::instance().getInt("Graphics") != 0);
}

void GraphicsQuestion::close() {
    object().setActive(false);
    if (poolSound) poolSound->setActive(true);
    engine::Object& fade = need(needParent(object()), "Fade");
    if (auto* anim = fade.getComponent<engine::Animator>()) anim->setEnabled(true);
    needComponent<FadeIn>(fade).setEnabled(true);
}

void GraphicsQuestion::start() {
    engine::Prefs& prefs = engine::Prefs::instance();
    if (prefs.getInt("GraphicsQuestion") != 0) {
        close();
        return;
    }
    engine::Object& label = need(object(), "Label");
    label.setActive(true);
    showSwitch(need(label, "Graphics"), prefs.getInt("Graphics") != 0);
    showSwitch(need(label, "Arrow Help"), prefs.getInt("Arrow Help") != 0);
}

engine::Object& GraphicsButtons::target() {
    engine::Object* sw = object().find("Switch");
    return sw ? *sw : object();
}

void GraphicsButtons::onAction() {
    engine::Prefs& prefs = engine::Prefs::instance();
    if (object().name() == "Continue") {
        prefs.setInt("GraphicsQuestion", 1);
        // "Continue", "Label", the question.
        engine::Object& question = needParent(needParent(object()));
        needComponent<GraphicsQuestion>(question).close();
        playClick(0.75f, 1.0f);
        return;
    }
    engine::Object* on = object().find("Switch/On");
    if (!on) return;
    const bool turnOn = !on->activeSelf();
    playSwitchSound(audioOBJ, turnOn);
    showSwitch(object(), turnOn);
    if (object().name() == "Graphics") {
        prefs.setInt("Graphics", turnOn ? 1 : 0);
        if (graphicsOBJ) GraphicsSet::show(*graphicsOBJ, turnOn);
    } else if (object().name() == "Arrow Help") {
        prefs.setInt("Arrow Help", turnOn ? 1 : 0);
    }
}

}  // namespace game
