/*
 * Checks how UI elements are laid out and hit, against coordinates worked out by hand. place()
 * builds an element from its five layout values and expectNear() compares points within a
 * tolerance. Each test builds its own Ui, and the table-driven ones build a new one per row. The
 * early tests keep the reference screen size, where a canvas unit is a screen pixel; the later
 * ones change the screen and check the scale factor and real presses.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// The default tolerance absorbs float rounding in the corner arithmetic. The canvas size test
// widens it to 1e-2 because its expected sizes are rounded to four decimals.
void expectNear(glm::vec2 got, glm::vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// Adds no Image, so the element has a rectangle but is no raycast target until a test adds one.
// The fields are set after the component is attached, so the layout has to follow later changes to
// them.
RectTransform& place(Object& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
    auto& rt = parent.createChild(name).addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = sizeDelta;
    return rt;
}

}  // namespace

// The pivot picks the point of the anchor span that the position is measured from. In the last row
// the anchors span x 270 to 810; pivot x 0 takes 270, plus 10 gives 280, and the width is the span
// of 540 plus sizeDelta 0, so the right edge is 820. A negative sizeDelta on stretched anchors
// insets the element: 1080 - 100 leaves a width of 980, from 50 to 1030.
TEST(RectTransform, AnchorsPivotAndSizeOnTheCanvas) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 lowerLeft, upperRight;  // canvas units; the canvas is 1080 x 1920
    };
    const Case cases[] = {
        {"centred", {.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 100}, {490, 910}, {590, 1010}},
        {"stretched", {0, 0}, {1, 1}, {.5, .5}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5, .5},
         {0, 0},
         {-100, -200},
         {50, 100},
         {1030, 1820}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {870, 1800},
         {1070, 1900}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 60}, {30, 40}, {80, 100}},
        {"top bar", {0, 1}, {1, 1}, {.5, 1}, {0, 0}, {0, 150}, {0, 1770}, {1080, 1920}},
        {"pivot weighs the anchor span",
         {.25, .5},
         {.75, .5},
         {0, .5},
         {10, 0},
         {0, 100},
         {280, 910},
         {820, 1010}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        RectTransform& rt =
            place(ui.canvas, "E", c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        const auto corners = rt.worldCorners();
        // The corners run clockwise from the lower left: lower left, upper left, upper right,
        // lower right.
        expectNear(corners[0], c.lowerLeft);
        expectNear(corners[1], {c.lowerLeft.x, c.upperRight.y});
        expectNear(corners[2], c.upperRight);
        expectNear(corners[3], {c.upperRight.x, c.lowerLeft.y});
        const glm::vec2 size = c.upperRight - c.lowerLeft;
        // rect() is relative to the pivot, not to the canvas: a centred 100 x 100 element starts
        // at (-50, -50). The comparison is exact, unlike that of the corners.
        EXPECT_EQ(rt.rect(), (Rect{-c.pivot * size, size}));
    }
}

TEST(RectTransform, NestedElementsWithScaleAndRotationFromTheTransform) {
    Ui ui;
    RectTransform& parent =
        place(ui.canvas, "Parent", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    // The parent covers (100, 200) to (500, 500), so the middle of its top edge is (300, 500). The
    // child hangs 10 below that by its own top middle, which gives x 250 to 350 and y 440 to 490.
    RectTransform& child =
        place(parent.object(), "Child", {.5, 1}, {.5, 1}, {.5, 1}, {0, -10}, {100, 50});
    RectTransform& fill =
        place(child.object(), "Fill", {0, 0}, {1, 1}, {.5, .5}, {0, 0}, {-20, -10});
    expectNear(parent.worldCorners()[0], {100, 200});
    expectNear(child.worldCorners()[0], {250, 440});
    expectNear(child.worldCorners()[2], {350, 490});
    expectNear(fill.worldCorners()[0], {260, 445});
    expectNear(fill.worldCorners()[2], {340, 485});

    parent.transform().setLocalScale({2, 2, 1});  // about the parent's pivot (100, 200)
    // Distances from the pivot double: x 250 is 150 to the right of it and becomes 100 + 300 =
    // 400, and y 440 is 240 above it and becomes 200 + 480 = 680.
    expectNear(child.worldCorners()[0], {400, 680});
    expectNear(child.worldCorners()[2], {600, 780});
    expectNear(child.rect().size, {100, 50});  // its own units are unchanged

    // A 200 x 20 bar turned a quarter about z stands upright.
    parent.transform().setLocalScale({1, 1, 1});
    RectTransform& bar = place(ui.canvas, "Bar", {.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {200, 20});
    bar.transform().setLocalEulerAngles({0, 0, 90});
    const glm::vec2 c(540, 960);
    // Upright, the bar reaches 100 up and down from its centre but only 10 to each side, so 90
    // above is inside and 90 to the right is outside.
    EXPECT_TRUE(bar.contains(c + glm::vec2(0, 90)));
    EXPECT_FALSE(bar.contains(c + glm::vec2(90, 0)));
    EXPECT_EQ(ui.events.raycast(c + glm::vec2(0, 90)), nullptr);  // no image: not a target
    bar.object().addComponent<Image>();
    EXPECT_EQ(ui.events.raycast(c + glm::vec2(0, 90)), &bar.object());
    EXPECT_EQ(ui.events.raycast(c + glm::vec2(90, 0)), nullptr);
}

// Without a canvas above it, a RectTransform has nothing to be laid out in, so it reports a null
// canvas and an empty rectangle and contains no point, not even the origin.
TEST(RectTransform, OutsideAUiTreeIsEmpty) {
    Ui ui;
    Object& loose = ui.engine.createObject("Loose");
    auto& rt = loose.addComponent<RectTransform>();
    EXPECT_EQ(rt.canvas(), nullptr);
    EXPECT_EQ(rt.rect(), Rect{});
    EXPECT_FALSE(rt.contains({0, 0}));
}

// The scale blends the width ratio and the height ratio, with match 0 taking the width and 1 the
// height. At 1080 x 2400 the ratios are 1 and 1.25, so match 1 gives a canvas of 1080 / 1.25 = 864
// by 1920 units.
TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}},
        {{720, 1280}, 0.5f, 2.0f / 3.0f, {1080, 1920}},
        {{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},
        {{1080, 2400}, 1.0f, 1.25f, {864, 1920}},
        // The blend is taken in log space: the geometric mean of 1 and 1.25.
        {{1080, 2400}, 0.5f, 1.118034f, {965.9813f, 2146.6252f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Ui ui;
        // The canvas already exists here, so its scale must follow the current screen size and not
        // the one it was created with.
        ui.engine.input().setScreenSize(c.screen);
        Canvas& canvas = *ui.canvas.getComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        expectNear(canvas.size(), c.size, 1e-2f);
        // Converting a screen point to canvas units and back must return the same point at every
        // scale in the table.
        expectNear(canvas.canvasToScreen(canvas.screenToCanvas({123, 456})), {123, 456});
    }
}

TEST(Canvas, ElementsFollowTheScreenAtANonReferenceSize) {
    Ui ui;
    ui.engine.input().setScreenSize({720, 1600});  // scale sqrt(2/3 * 5/6), a taller screen
    const float scale = ui.canvas.getComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(scale, std::sqrt((720.0f / 1080.0f) * (1600.0f / 1920.0f)), 1e-5f);
    // The centre lies 10 + 100 / 2 = 60 units in from the right and 10 + 50 / 2 = 35 down from the
    // top; multiplying by the scale turns both into pixels.
    RectTransform& corner =
        place(ui.canvas, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    // Anchored to the top right of the screen, whatever its shape, 10 canvas units in.
    expectNear(corner.centreOnScreen(), glm::vec2(720, 1600) - glm::vec2(60, 35) * scale);
}

// The point given by centreOnScreen() must hit the object itself, even under a scaled parent, with
// a rotation, or with a pivot in the corner. The button is placed so that, once turned by 30
// degrees, it does not cover the panel's centre; otherwise the panel's own press would land on the
// button.
TEST(RectTransform, CentreOnScreenPressesTheObject) {
    Ui ui;
    ui.engine.input().setScreenSize({720, 1600});
    Object& panel = Ui::element(ui.canvas, "Panel", {-100, 300}, {500, 500});
    panel.transform().setLocalScale({1.5f, 1.5f, 1});
    Object& button = Ui::element(panel, "Button", {60, -40}, {120, 80});
    button.transform().setLocalEulerAngles({0, 0, 30});
    Object& corner = Ui::element(ui.canvas, "Corner", {0, 0}, {80, 80});
    auto& crt = *corner.getComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {0, 0};
    for (Object* o : {&panel, &button, &corner}) {
        SCOPED_TRACE(o->name());
        // Listening to Down alone keeps the log to one entry per press, and take() empties it
        // before the next object.
        ui.probe(*o, PointerEvent::Down);
        ui.down(Ui::centre(*o));
        ui.up(Ui::centre(*o));
        ui.frame();
        EXPECT_EQ(ui.take(), Log{o->name() + ".down"});
    }
    expectNear(Ui::centre(corner),
               glm::vec2(40, 40) * ui.canvas.getComponent<Canvas>()->scaleFactor());
}
