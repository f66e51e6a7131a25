/*
 * Simulates a finger on small UI trees and compares the log of events that probes on the objects
 * write. Input is queued by down, moveTo and up and handled by a frame, while tap handles a press
 * and lift together. Taking the log also empties it, so each expectation covers just what happened
 * since the last one. The tests go from choosing the handler, through enter, exit and click, to
 * objects that vanish while pressed, selection, and events sent from code.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Leaves out enter, exit and selection, so logs of probes with this mask show the press alone.
constexpr unsigned kPress = PointerEvent::Down | PointerEvent::Up | PointerEvent::Click;

// Canvas/Panel/Button/Icon, nested images of decreasing size, all centred.
struct Nest : Ui {
    // Each element is the parent of the next, so the order of these members matters: they are
    // initialised from top to bottom.
    Object& panel = element(canvas, "Panel", {0, 0}, {600, 600});
    Object& button = element(panel, "Button", {0, 0}, {300, 300});
    Object& icon = element(button, "Icon", {0, 0}, {100, 100});
};

}  // namespace

TEST(EventRouting, PressGoesToTheNearestHandlerUpTheTree) {
    struct Handler {
        const char* object;
        unsigned kinds;
        bool enabled = true;
    };
    struct Case {
        const char* what;
        std::vector<Handler> handlers;
        Log expected;  // for a tap on Icon
    };
    const std::vector<Case> cases = {
        {"the hit object itself",
         {{"Icon", kPress}, {"Button", kPress}},
         {"Icon.down", "Icon.up", "Icon.click"}},
        {"the parent when the hit has none",
         {{"Button", kPress}, {"Panel", kPress}},
         {"Button.down", "Button.up", "Button.click"}},
        {"a disabled handler is passed over",
         {{"Button", kPress, false}, {"Panel", kPress}},
         {"Panel.down", "Panel.up", "Panel.click"}},
        {"a nearer click-only handler does not take a press that a down handler above takes",
         {{"Button", PointerEvent::Click}, {"Panel", kPress}},
         {"Panel.down", "Panel.up", "Panel.click"}},
        {"with no down handler the nearest click handler is pressed",
         {{"Button", PointerEvent::Up | PointerEvent::Click}},
         {"Button.up", "Button.click"}},
        {"an up-only handler is not pressed", {{"Button", PointerEvent::Up}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so probes of an earlier case cannot take the press.
        Nest ui;
        for (const Handler& h : c.handlers) {
            const std::string name = h.object;
            // Any name other than Icon or Button means the panel, so a misspelt name in the table
            // would quietly put its probe there.
            Object& o = name == "Icon" ? ui.icon : name == "Button" ? ui.button : ui.panel;
            ui.probe(o, h.kinds).setEnabled(h.enabled);
        }
        ui.tap(Ui::centre(ui.icon));
        EXPECT_EQ(ui.take(), c.expected);
    }
}

TEST(EventRouting, TapInOneFrameGivesEnterDownUpClickAndNoExit) {
    Nest ui;
    ui.probe(ui.button);
    // The tap hits Icon, which has no probe, so each event is passed up to Button.
    ui.tap(Ui::centre(ui.icon));
    EXPECT_EQ(ui.take(),
              (Log{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.selected"}));
    EXPECT_EQ(ui.events.pressed(), nullptr);
}

TEST(EventRouting, UpAndClickGoToThePressedObjectWhereverTheFingerLifts) {
    struct Case {
        const char* liftOver;  // "" lifts over nothing
        Log expected;
    };
    // The up goes to A in each case; the click needs a lift over A or something inside it. B has a
    // click handler too but gets nothing, as it was not pressed.
    const std::vector<Case> cases = {
        {"A", {"A.down", "A.up", "A.click"}},
        {"A/Child", {"A.down", "A.up", "A.click"}},
        {"B", {"A.down", "A.up"}},
        {"", {"A.down", "A.up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liftOver);
        Ui ui;
        Object& a = Ui::element(ui.canvas, "A", {0, 300}, {300, 300});
        Ui::element(a, "Child", {0, 100}, {50, 50});
        Object& b = Ui::element(ui.canvas, "B", {0, -300}, {300, 300});
        ui.probe(a, kPress);
        ui.probe(b, kPress);
        ui.down(Ui::centre(a));
        ui.frame();
        // A is centred at x = 540 and 300 wide, so it ends at 690; x = 1000 is well clear of both
        // A and B.
        const glm::vec2 lift =
            *c.liftOver ? Ui::centre(*ui.canvas.find(c.liftOver)) : glm::vec2(1000.0f, 100.0f);
        ui.moveTo(lift);
        ui.frame();
        ui.up(lift);
        ui.frame();
        EXPECT_EQ(ui.take(), c.expected);
    }
}

TEST(EventRouting, ExitWhenTheFingerLeavesTheObjectAndItsChildrenEnterWhenItComesBack) {
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 0}, {400, 400});
    // Child covers heights 50 to 150 above A's centre, so A's centre is over A but not over Child.
    Object& child = Ui::element(a, "Child", {0, 100}, {100, 100});
    Object& b = Ui::element(ui.canvas, "B", {0, 500}, {100, 100});
    ui.probe(a, kPress | PointerEvent::Enter | PointerEvent::Exit);
    // Child takes no press, so the down climbs to A while the enter is reported to both, the inner
    // one first.
    ui.probe(child, PointerEvent::Enter | PointerEvent::Exit);
    ui.probe(b, PointerEvent::Enter | PointerEvent::Exit);
    // Moves with the finger still held and returns only the events of that one move. Enter and
    // exit follow the finger, so B is entered although A stays pressed.
    auto step = [&](glm::vec2 p) {
        ui.moveTo(p);
        ui.frame();
        return ui.take();
    };
    ui.down(Ui::centre(child));
    ui.frame();
    EXPECT_EQ(ui.take(), (Log{"Child.enter", "A.enter", "A.down"}));
    EXPECT_EQ(step(Ui::centre(a)), (Log{"Child.exit"}));  // still over A itself
    EXPECT_EQ(step(Ui::centre(b)), (Log{"A.exit", "B.enter"}));
    EXPECT_EQ(step({1000, 100}), (Log{"B.exit"}));
    EXPECT_EQ(step(Ui::centre(child)), (Log{"Child.enter", "A.enter"}));
    ui.up(Ui::centre(child));
    ui.frame();
    EXPECT_EQ(ui.take(), (Log{"A.up", "A.click"}));  // back over it: the click still counts
}

TEST(EventRouting, SlidingOffAndLiftingInOneFrameExitsBeforeTheUp) {
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 0}, {200, 200});
    ui.probe(a, kPress | PointerEvent::Exit);
    ui.down(Ui::centre(a));
    ui.frame();
    // The up itself carries the new position, with no move before it, so leaving and lifting are
    // handled in the same frame. The exit must still come first, and there is no click because the
    // lift is outside A.
    ui.up({1000, 100});
    ui.frame();
    EXPECT_EQ(ui.take(), (Log{"A.down", "A.exit", "A.up"}));
}

TEST(EventRouting, HiddenOrDestroyedPressedObjectGetsExitAtOnceAndNoUpOrClick) {
    enum class Leave { HideItself, HideParent, Destroy, DestroyParent };
    for (Leave how : {Leave::HideItself, Leave::HideParent, Leave::Destroy, Leave::DestroyParent}) {
        // The trace shows the number of the enum value: 0 for HideItself up to 3 for
        // DestroyParent.
        SCOPED_TRACE(static_cast<int>(how));
        Ui ui;
        Object& panel = Ui::element(ui.canvas, "Panel", {0, 0}, {600, 600}, false);
        Object& a = Ui::element(panel, "A", {0, 0}, {200, 200});
        ui.probe(a, kPress | PointerEvent::Exit);
        ui.down(Ui::centre(a));
        ui.frame();
        ASSERT_EQ(ui.take(), (Log{"A.down"}));
        switch (how) {
            case Leave::HideItself:
                a.setActive(false);
                break;
            case Leave::HideParent:
                panel.setActive(false);
                break;
            case Leave::Destroy:
                ui.engine.destroy(a);
                break;
            case Leave::DestroyParent:
                ui.engine.destroy(panel);
                break;
        }
        const bool destroyed = how == Leave::Destroy || how == Leave::DestroyParent;
        // Hiding reports the exit from within setActive, before any frame. Destroying is only
        // carried out in the next frame, and the exit must then come before the object is gone.
        if (destroyed) {
            EXPECT_EQ(ui.take(), Log{});  // destruction waits for the end of the frame
            ui.frame();
            EXPECT_EQ(ui.take(), (Log{"A.exit", "A.destroyed"}));
        } else {
            EXPECT_EQ(ui.take(), (Log{"A.exit"}));
        }
        EXPECT_EQ(ui.events.pressed(), nullptr);
        // Lifts where A was pressed; the press has been forgotten, so nobody gets an up.
        ui.up(glm::vec2(540, 960));
        ui.frame();
        EXPECT_EQ(ui.take(), Log{});
        // Only the hidden cases can go on, since the destroyed ones leave a referring to an object
        // that no longer exists. Activating both objects undoes either way of hiding.
        if (!destroyed) {
            a.setActive(true);
            panel.setActive(true);
            ui.tap(Ui::centre(a));  // the next press works as usual
            EXPECT_EQ(ui.take(), (Log{"A.down", "A.up", "A.click"}));
        }
    }
}

TEST(EventRouting, ObjectHiddenByItsOwnUpGetsNoExitAndNoClick) {
    struct HideOnUp : Component {
        unsigned pointerEvents() const override { return PointerEvent::Up; }
        void onPointerUp(const PointerEvent&) override { object().setActive(false); }
    };
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 0}, {200, 200});
    // Added before the probe, yet the probe on the same object still logs its up. Only what would
    // follow, the exit and the click, is dropped.
    a.addComponent<HideOnUp>();
    ui.probe(a, kPress | PointerEvent::Exit);
    ui.tap(Ui::centre(a));
    EXPECT_EQ(ui.take(), (Log{"A.down", "A.up"}));
    EXPECT_FALSE(a.activeSelf());
}

TEST(EventRouting, SelectionFollowsPressesAndGetsOneCallPerFrame) {
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 300}, {200, 200});
    Object& b = Ui::element(ui.canvas, "B", {0, -300}, {200, 200});
    Probe& pa = ui.probe(a, PointerEvent::Down | PointerEvent::UpdateSelected);
    ui.probe(b, PointerEvent::Down);
    ui.down(Ui::centre(a));
    ui.frame();
    EXPECT_EQ(ui.take(), (Log{"A.down", "A.selected"}));  // after the pointer events
    ui.frame();
    ui.up(Ui::centre(a));
    ui.frame();
    // One call for the idle frame and one for the frame of the lift: lifting the finger does not
    // end the selection.
    EXPECT_EQ(ui.take(), (Log{"A.selected", "A.selected"}));
    EXPECT_EQ(ui.events.selected(), &a);

    ui.tap({1000, 100});  // nothing there
    ui.frame();
    EXPECT_EQ(ui.take(), Log{});
    EXPECT_EQ(ui.events.selected(), nullptr);

    ui.tap(Ui::centre(a));
    ui.tap(Ui::centre(b));  // another element takes the selection
    ui.frame();
    // A gets no call in the frame that presses B. B becomes selected but logs no such event, as
    // its probe asks for Down only.
    EXPECT_EQ(ui.take(), (Log{"A.down", "A.selected", "B.down"}));
    EXPECT_EQ(ui.events.selected(), &b);

    ui.events.setSelected(&a);
    ui.frame();
    // Of the four frames in this part, the first and last log a call. The selection itself
    // outlasts being hidden and disabled, as nothing selects A again.
    a.setActive(false);
    ui.frame();
    a.setActive(true);
    pa.setEnabled(false);
    ui.frame();
    pa.setEnabled(true);
    ui.frame();
    EXPECT_EQ(ui.take(), (Log{"A.selected", "A.selected"}));  // not while hidden or disabled
}

TEST(EventRouting, EventsSentByCodeReachEveryEnabledHandlerAndDownSelects) {
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 0}, {200, 200});
    Object& child = Ui::element(a, "Child", {0, 0}, {50, 50});
    ui.probe(a, kAllPointer);
    Probe& second = a.addComponent<Probe>(ui.log, "A2", kAllPointer);
    // Disabled, so its name must be missing from the logs below.
    a.addComponent<Probe>(ui.log, "off", kAllPointer).setEnabled(false);
    a.addComponent<Probe>(ui.log, "upOnly", PointerEvent::Up);
    const PointerEvent e;
    // send delivers to the handlers on this object that are enabled and want the event, in the
    // order they were added.
    ui.events.send(a, PointerEvent::Enter, e);
    ui.events.send(a, PointerEvent::Down, e);
    ui.events.send(a, PointerEvent::Up, e);
    EXPECT_EQ(ui.take(),
              (Log{"A.enter", "A2.enter", "A.down", "A2.down", "A.up", "A2.up", "upOnly.up"}));
    EXPECT_EQ(ui.events.selected(), &a);
    second.setEnabled(false);
    // The search climbs from child to the nearest object with a fitting handler and returns it.
    // With A2 disabled and upOnly wanting no click, just one handler is called.
    EXPECT_EQ(ui.events.sendToHandler(child, PointerEvent::Click, e), &a);
    EXPECT_EQ(ui.take(), (Log{"A.click"}));
    // The search goes up, not down: A is below the canvas and is not found.
    EXPECT_EQ(ui.events.sendToHandler(ui.canvas, PointerEvent::Click, e), nullptr);
}

TEST(EventRouting, LayoutChangedByADownHookCountsForTheUpOfTheSameFrame) {
    struct RunAway : Component {
        unsigned pointerEvents() const override { return PointerEvent::Down; }
        void onPointerDown(const PointerEvent&) override {
            // A reached from x = 440 to 640; after the shift it starts at 940, so the lift at 540
            // misses it. Without a fresh layout between down and up, the old place would still
            // give a click.
            object().getComponent<RectTransform>()->anchoredPosition.x += 500.0f;
        }
    };
    Ui ui;
    Object& a = Ui::element(ui.canvas, "A", {0, 0}, {200, 200});
    a.addComponent<RunAway>();
    ui.probe(a, kPress);
    ui.tap(Ui::centre(a));
    EXPECT_EQ(ui.take(), (Log{"A.down", "A.up"}));  // lifted where it no longer is
}
