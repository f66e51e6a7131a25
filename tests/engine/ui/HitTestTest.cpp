/*
 * Asks the event system which object lies topmost at a screen point, mostly by calling raycast
 * directly without any press. Elements are stacked in known sizes, so each point has one right
 * answer. The tests vary what decides it: whether a graphic takes hits, draw order within a
 * canvas, order between canvases, clipping by a mask, and changes made between frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// An element placed at {0, 0} on the canvas is centred here, so the offsets added in the tests
// compare directly with positions and half sizes.
const glm::vec2 kMiddle{540.0f, 960.0f};

// Bottom under Top, both covering the middle of the screen.
struct Stack : Ui {
    // Created first and therefore drawn first; swapping these two members would put Bottom on top.
    Object& bottom = element(canvas, "Bottom", {0, 0}, {400, 400});
    Object& top = element(canvas, "Top", {0, 0}, {200, 200});
};

}  // namespace

TEST(HitTest, TransparentTopLetsTheHitThrough) {
    const std::vector<std::pair<const char*, std::function<void(Stack&)>>> ways = {
        {"raycast target off",
         [](Stack& s) { s.top.getComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](Stack& s) { s.top.getComponent<Image>()->setEnabled(false); }},
        {"object hidden", [](Stack& s) { s.top.setActive(false); }},
        {"no graphic", [](Stack& s) { s.engine.destroy(*s.top.getComponent<Image>()); }},
    };
    for (const auto& [what, makeTransparent] : ways) {
        SCOPED_TRACE(what);
        Stack s;
        s.frame();
        // Top must take the hit beforehand, otherwise the check after the change would prove
        // nothing.
        EXPECT_EQ(s.events.raycast(kMiddle), &s.top);
        makeTransparent(s);
        // A destroyed component goes only when a frame runs, so the last way needs this frame to
        // take effect.
        s.frame();
        EXPECT_EQ(s.events.raycast(kMiddle), &s.bottom);
    }
}

TEST(HitTest, NonRaycastImageDoesNotTakeThePress) {
    Stack s;
    s.probe(s.bottom, PointerEvent::Down);
    s.probe(s.top, PointerEvent::Down);
    // Top still has a handler for the press, but handlers are looked for from the object that was
    // hit, and that is now Bottom.
    s.top.getComponent<Image>()->raycastTarget = false;
    s.tap(kMiddle);
    EXPECT_EQ(s.take(), (Log{"Bottom.down"}));
}

TEST(HitTest, DrawOrderDecidesTheTopmost) {
    Ui ui;
    Object& parent = Ui::element(ui.canvas, "Parent", {0, 0}, {400, 400});
    Object& child = Ui::element(parent, "Child", {0, 0}, {300, 300});
    Object& later = Ui::element(ui.canvas, "Later", {150, 0}, {200, 200});
    Object& text = Ui::element(ui.canvas, "Label", {-150, 0}, {100, 100}, false);
    text.addComponent<Text>().text = "hi";
    EXPECT_EQ(ui.events.raycast(kMiddle), &child);  // a child draws over its parent
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(150, 0)), &later);  // later sibling subtree
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(-150, 0)), &text);  // texts take hits too
    // 190 left is past Child's edge at 150 but within Parent's at 200, and 100 up is above Label,
    // which reaches only 50.
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(-190, 100)), &parent);
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(0, 300)), nullptr);
}

TEST(HitTest, HigherSortOrderCanvasIsOnTopAndDisabledCanvasTakesNothing) {
    Ui ui;
    Object& under = Ui::element(ui.canvas, "Under", {0, 0}, {200, 200});
    Object& overlay = Ui::makeCanvas(ui.engine, "Overlay");
    Object& over = Ui::element(overlay, "Over", {0, 0}, {200, 200});
    EXPECT_EQ(ui.events.raycast(kMiddle), &over);  // same order: the later canvas
    ui.canvas.getComponent<Canvas>()->sortOrder = 5;
    ui.frame();
    EXPECT_EQ(ui.events.raycast(kMiddle), &under);
    ui.canvas.getComponent<Canvas>()->setEnabled(false);
    // No frame has run since the canvas was disabled: it stops taking hits at once.
    EXPECT_EQ(ui.events.raycast(kMiddle), &over);
    Object& kept = Ui::makeCanvas(ui.engine, "Kept");
    Object& keptChild = Ui::element(kept, "KeptChild", {0, 0}, {200, 200});
    ui.engine.dontDestroyOnLoad(kept);
    // Ranks above Overlay but below the first canvas, whose order of 5 counts again once it is
    // enabled at the end.
    kept.getComponent<Canvas>()->sortOrder = 1;
    ui.frame();
    EXPECT_EQ(ui.events.raycast(kMiddle), &keptChild);
    // A canvas inside another is one of its elements; the search still reaches the kept canvas.
    Object& inner = Ui::element(overlay, "Inner", {0, 0}, {100, 100});
    // Covers the middle as well, but ranks with Overlay, so it cannot come out above Kept.
    inner.addComponent<Canvas>();
    ui.frame();
    EXPECT_EQ(ui.events.raycast(kMiddle), &keptChild);
    ui.canvas.getComponent<Canvas>()->setEnabled(true);
    ui.frame();
    EXPECT_EQ(ui.events.raycast(kMiddle), &under);
}

TEST(HitTest, MaskClipsHitsToItsRectangle) {
    Ui ui;
    Object& view = Ui::element(ui.canvas, "View", {0, 0}, {200, 200}, false);
    view.addComponent<RectMask2D>();
    Object& inner = Ui::element(view, "Inner", {0, 0}, {600, 100});
    Object& outside = Ui::element(ui.canvas, "Outside", {0, 0}, {1000, 50});
    outside.setSiblingIndex(0);  // drawn first, under the masked view
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(90, 0)), &inner);
    // 250 is within Inner, which reaches 300, but outside View, which ends at 100, so the hit
    // falls through to Outside. With the mask off, the same point belongs to Inner.
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(250, 0)), &outside);  // clipped part
    view.getComponent<RectMask2D>()->setEnabled(false);
    EXPECT_EQ(ui.events.raycast(kMiddle + glm::vec2(250, 0)), &inner);
}

TEST(HitTest, HitFollowsChangesBetweenFrames) {
    Stack s;
    // Starts 250 right of the middle, so it stays out of the way until it is moved. As the last
    // sibling it then covers the others.
    Object& other = Ui::element(s.canvas, "Other", {300, 0}, {100, 100});
    EXPECT_EQ(s.events.raycast(kMiddle), &s.top);
    s.top.setSiblingIndex(0);  // reordered: now under Bottom
    s.frame();
    EXPECT_EQ(s.events.raycast(kMiddle), &s.bottom);
    s.top.setParent(&s.bottom, false);  // reparented: a child draws over its parent again
    s.frame();
    EXPECT_EQ(s.events.raycast(kMiddle), &s.top);
    other.getComponent<RectTransform>()->anchoredPosition = {0, 0};  // moved on top
    s.frame();
    EXPECT_EQ(s.events.raycast(kMiddle), &other);
    // With no area left it cannot be hit, though it is still active and last in order.
    other.transform().setLocalScale({0, 0, 0});  // squashed to nothing
    s.frame();
    EXPECT_EQ(s.events.raycast(kMiddle), &s.top);
    Object& added = Ui::element(s.canvas, "Added", {0, 0}, {10, 10});
    EXPECT_EQ(s.events.raycast(kMiddle), &added);  // seen at once
}
