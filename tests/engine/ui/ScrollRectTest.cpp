#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 400 x 400 viewport "ScrollRect" at the screen's centre holding "Content", ten rows of 100
// from the top, so rows 0 to 3 show at the start. Screen pixels are canvas units here.
struct List : Ui {
    Object& view = element(canvas, "ScrollRect", {0, 0}, {400, 400});
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    RectTransform& content = makeContent();

    List() {
        view.addComponent<RectMask2D>();
        for (int i = 0; i < 10; ++i) {
            Object& row = element(content.object(), "Row" + std::to_string(i), {0, 0}, {0, 100});
            auto& rt = *row.getComponent<RectTransform>();
            rt.anchorMin = {0, 1};
            rt.anchorMax = {1, 1};
            rt.pivot = {0.5f, 1};
            rt.anchoredPosition = {0, -100.0f * static_cast<float>(i)};
            probe(row, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
        }
        scroll.content = &content;
    }
    RectTransform& makeContent() {
        auto& rt = view.createChild("Content").addComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 1000};
        return rt;
    }
    // The centre of row i at the start: rows go down from the viewport's top (y 1160).
    static glm::vec2 row(int i) { return {540.0f, 1110.0f - 100.0f * static_cast<float>(i)}; }
    // Presses at `from`, moves by each step in its own frame, lifts where it ends.
    void drag(glm::vec2 from, std::initializer_list<float> steps) {
        down(from);
        frame();
        glm::vec2 at = from;
        for (float dy : steps) {
            at.y += dy;
            moveTo(at);
            frame();
        }
        up(at);
        frame();
    }
};

}  // namespace

TEST(ScrollRect, DragPastTheThresholdMovesTheContentAndCancelsTheClick) {
    List list;
    list.drag(List::row(1), {6, 30, 40});  // begins at 36 units: 40 more move the content
    EXPECT_EQ(list.take(), (Log{"Row1.down", "Row1.up"}));
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 40.0f);
    EXPECT_EQ(list.events.raycast(List::row(1) + glm::vec2(0, 40)), list.content.object().child(1));
}

TEST(ScrollRect, MovingLessThanTheThresholdStillClicks) {
    List list;
    list.drag(List::row(1), {4, 5});
    EXPECT_EQ(list.take(), (Log{"Row1.down", "Row1.up", "Row1.click"}));
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 0.0f);
}

TEST(ScrollRect, SwitchedOffItNeitherScrollsNorCancelsTheClick) {
    List list;
    list.scroll.setEnabled(false);
    list.drag(List::row(1), {20, 20});
    EXPECT_EQ(list.take(), (Log{"Row1.down", "Row1.up", "Row1.click"}));
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 0.0f);
    list.scroll.setEnabled(true);
    list.drag(List::row(1), {20, 20});
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 20.0f);
}

TEST(ScrollRect, ContentStaysWithinTheViewport) {
    List list;
    list.drag(List::row(0), {20, -300});  // down past the top: no gap opens above
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 0.0f);
    list.drag(List::row(3), {20, 2000});  // up past the end: the last row rests at the bottom
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 600.0f);
    list.content.sizeDelta.y = 300;  // shorter than the viewport: pinned to the top
    list.drag(List::row(1), {20, 100});
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, 0.0f);
}

TEST(ScrollRect, RowsOutsideTheViewportCannotBePressed) {
    List list;
    list.tap(List::row(5));  // laid out below the viewport, clipped by its mask
    EXPECT_EQ(list.take(), Log{});
    list.content.anchoredPosition.y = 200;  // restored scroll position, as a menu start does
    list.frame();
    list.tap(List::row(3));
    EXPECT_EQ(list.take(), (Log{"Row5.down", "Row5.up", "Row5.click"}));
}

TEST(ScrollRect, DragEventsGoToTheDragHandlerAndItsEndFollowsTheUp) {
    List list;
    Probe& p = list.probe(list.view, PointerEvent::Drag);
    list.drag(List::row(1), {20, 10});
    EXPECT_EQ(list.take(), (Log{"Row1.down", "ScrollRect.beginDrag", "ScrollRect.drag",
                                "ScrollRect.drag", "Row1.up", "ScrollRect.endDrag"}));
    p.setEnabled(false);
    list.scroll.vertical = false;  // still takes the drag, so the click is off, but stays put
    const float before = list.content.anchoredPosition.y;
    list.drag(List::row(1), {20, 30});
    EXPECT_EQ(list.take(), (Log{"Row1.down", "Row1.up"}));
    EXPECT_FLOAT_EQ(list.content.anchoredPosition.y, before);
}
