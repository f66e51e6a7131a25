#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

constexpr unsigned kAllPointer = PointerEvent::Down | PointerEvent::Up | PointerEvent::Click |
                                 PointerEvent::Enter | PointerEvent::Exit |
                                 PointerEvent::UpdateSelected;

// Writes each pointer hook it receives to a shared log as "<id>.<event>".
struct Probe : Component {
    std::vector<std::string>* log;
    std::string id;
    unsigned kinds;
    Probe(std::vector<std::string>& l, std::string name, unsigned k)
        : log(&l), id(std::move(name)), kinds(k) {}
    unsigned pointerEvents() const override { return kinds; }
    void note(const char* what) { log->push_back(id + "." + what); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
    void onUpdateSelected() override { note("selected"); }
    void onBeginDrag(const PointerEvent&) override { note("beginDrag"); }
    void onDrag(const PointerEvent&) override { note("drag"); }
    void onEndDrag(const PointerEvent&) override { note("endDrag"); }
    void onDestroy() override { note("destroyed"); }
};

// A headless engine with the event system and one canvas at the reference size, where a screen
// pixel is a canvas unit. Its origin (the canvas centre) is screen (540, 960).
struct Ui {
    std::vector<std::string> log;  // first: outlives the engine, whose teardown still logs
    Engine engine;
    EventSystem& events;
    Object& canvas;

    Ui() : events(engine.addSystem(std::make_unique<EventSystem>())), canvas(makeCanvas(engine)) {
        engine.input().setScreenSize({1080.0f, 1920.0f});
    }

    static Object& makeCanvas(Engine& e, const std::string& name = "Canvas") {
        Object& c = e.createObject(name);
        c.addComponent<Canvas>();
        c.addComponent<RectTransform>();
        return c;
    }

    // A centred element at an offset from its parent's centre, with an image unless told not to.
    static Object& element(Object& parent, const std::string& name, glm::vec2 offset,
                           glm::vec2 size, bool image = true) {
        Object& o = parent.createChild(name);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = offset;
        rt.sizeDelta = size;
        if (image) o.addComponent<Image>();
        return o;
    }
    Probe& probe(Object& o, unsigned kinds = kAllPointer) {
        return o.addComponent<Probe>(log, o.name(), kinds);
    }

    static glm::vec2 centre(Object& o) { return o.getComponent<RectTransform>()->centreOnScreen(); }
    void down(glm::vec2 p) { engine.input().pointerDown(p); }
    void up(glm::vec2 p) { engine.input().pointerUp(p); }
    void moveTo(glm::vec2 p) { engine.input().pointerMove(p); }
    void frame() { engine.frame(1.0f / 60.0f); }
    void tap(glm::vec2 p) {
        down(p);
        up(p);
        frame();
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

}  // namespace uitest
