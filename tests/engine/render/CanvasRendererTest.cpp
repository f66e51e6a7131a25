/*
 * Renders canvases with images, masks and texts, then checks the pixels of the picture. A test
 * places elements through the fixture's helpers, calls shot() for a bitmap, and either samples
 * single pixels or uses find() for the bounds and count of the pixels that match a colour test.
 * Changes to a component show in the next shot(), so many tests alter one object and draw again.
 * Positions are in pixels with y pointing up, and bounds from find() include their last pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// A canvas whose units are the screen's pixels (reference resolution = screen size), on black.
class CanvasRendererTest : public test::RenderFixture {
  protected:
    void SetUp() override {
        // This override hides the base class's SetUp, so it has to be called by hand, and before
        // engine is used.
        RenderFixture::SetUp();
        root = &engine.createObject("Canvas");
        canvas = &root->addComponent<Canvas>();
        canvas->referenceResolution = {width, height};
    }
    // Returns the component itself so that a test can change it between two shots. An empty sprite
    // name gives a plain rectangle.
    Image& image(Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                 Color32 color, const std::string& sprite = "") {
        auto& i = element(parent, name, at, size).addComponent<Image>();
        i.color = color;
        i.sprite = sprite;
        return i;
    }
    Text& text(Object& parent, glm::vec2 at, glm::vec2 size, const std::string& s,
               TextAlignment a) {
        auto& t = element(parent, "Text", at, size).addComponent<Text>();
        t.text = s;
        // In canvas units, which equal pixels until a test changes the reference resolution.
        t.fontSize = 40;
        t.alignment = a;
        return t;
    }
    // One bright channel is enough, so this finds white and coloured ink alike. Faint edge pixels
    // of 100 or less do not count as ink on the black ground.
    static bool lit(glm::u8vec4 c) { return c.r > 100 || c.g > 100 || c.b > 100; }

    Object* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasRendererTest, ImagesFillTheirRectInTheirColour) {
    image(*root, "Plain", {100, 200}, {200, 100}, Color32{255, 0, 0, 255});
    image(*root, "Unknown", {100, 400}, {200, 100}, Color32{0, 255, 0, 255}, "noSuchSprite");
    image(*root, "Half", {100, 600}, {200, 100}, Color32{0, 0, 255, 128});
    const Bitmap b = shot();
    const auto red = find(b, [](glm::u8vec4 c) { return c.r > 200 && c.g < 50; });
    EXPECT_EQ(red.min, glm::ivec2(100, 200));
    // The last pixel is start + size - 1: 100 + 200 - 1 = 299 across and 200 + 100 - 1 = 299 up.
    // The exact count then shows that the rectangle has no holes.
    EXPECT_EQ(red.max, glm::ivec2(299, 299));
    EXPECT_EQ(red.count, 200 * 100);
    // An unknown sprite draws as a plain rect in the image's colour.
    EXPECT_TRUE(near(b.at(150, 450), {0, 255, 0, 255}));
    // Alpha blends over what is below.
    EXPECT_NEAR(b.at(150, 650).b, 128, 2);
}

TEST_F(CanvasRendererTest, FillAmountDrawsTheLeftShare) {
    // The bar starts at 100 and is 200 wide, so a fill of 0.25 covers 50 columns and ends at 149.
    // A fill of 1.5 ends at 299 like a full bar.
    struct Case {
        float fill;
        int lastColumn;  // -1: nothing drawn
    };
    Image& bar = image(*root, "Bar", {100, 400}, {200, 40}, Color32{255, 255, 255, 255});
    for (Case c :
         {Case{1.0f, 299}, Case{0.5f, 199}, Case{0.25f, 149}, Case{0.0f, -1}, Case{1.5f, 299}}) {
        bar.fillAmount = c.fill;
        const auto drawn = find(shot(), lit);
        EXPECT_EQ(drawn.max.x, c.lastColumn) << "fill " << c.fill;
        // With nothing drawn there is no left edge to check; find() then reports -1 as the
        // maximum.
        if (c.lastColumn >= 0) {
            EXPECT_EQ(drawn.min.x, 100) << "fill " << c.fill;
        }
    }
}

TEST_F(CanvasRendererTest, RectMaskCutsItsChildrenToItsRect) {
    Object& view = element(*root, "ScrollRect", {100, 300}, {300, 200});
    view.addComponent<RectMask2D>();
    // The content is taller than the view and starts 150 below it, so it covers y 150 to 649 while
    // the view covers only 300 to 499.
    Object& content = element(view, "Content", {0, -150}, {300, 500});
    image(content, "Row", {50, 0}, {400, 500}, Color32{255, 255, 0, 255});
    image(*root, "Outside", {420, 300}, {50, 50}, Color32{0, 255, 255, 255});
    const Bitmap b = shot();
    const auto yellow = find(b, [](glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b < 50; });
    // The row starts at 100 + 50 = 150, inside the mask, so its left edge is its own. The other
    // three edges are the mask's: 399 on the right, 300 below and 499 above.
    EXPECT_EQ(yellow.min, glm::ivec2(150, 300));
    EXPECT_EQ(yellow.max, glm::ivec2(399, 499));
    EXPECT_TRUE(near(b.at(440, 320), {0, 255, 255, 255}))
        << "a sibling outside the mask is not cut";
    // Switched off, the mask cuts nothing.
    view.getComponent<RectMask2D>()->setEnabled(false);
    // The row is 400 wide from 150, so without the mask it passes 420. The cyan sibling has no red
    // and cannot be mistaken for it.
    EXPECT_GT(find(shot(), [](glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b < 50; }).max.x,
              420);
}

TEST_F(CanvasRendererTest, SpritesKeepTheirShapeAndTheirBordersWhenStretched) {
    image(*root, "Dot", {100, 100}, {200, 200}, Color32{255, 255, 255, 255}, "circle");
    // A rounded sprite stretched wide keeps its corner radius instead of smearing it.
    image(*root, "Button", {40, 500}, {460, 120}, Color32{255, 255, 255, 255}, "rounded");
    const Bitmap b = shot();
    EXPECT_TRUE(lit(b.at(200, 200)));
    // The circle's centre is at (200, 200) with a radius of 100. This point is 95 away on both
    // axes, about 134 in a straight line, so it lies outside.
    EXPECT_FALSE(lit(b.at(105, 105))) << "the circle's corner is clear";
    // The middle of the bottom edge, 5 pixels up: a curve smeared over the whole width would be at
    // risk here, a kept corner is not.
    EXPECT_TRUE(lit(b.at(270, 505)));
    EXPECT_FALSE(lit(b.at(41, 501))) << "rounded corner";
    EXPECT_TRUE(lit(b.at(40 + 24, 500 + 24))) << "the corner's curve ends within its border";
    EXPECT_TRUE(lit(b.at(41, 560))) << "the straight edge between the corners";
}

TEST_F(CanvasRendererTest, LaterCanvasesAndHigherSortOrdersDrawOnTop) {
    image(*root, "Red", {0, 0}, {width, height}, Color32{255, 0, 0, 255});
    Object& other = engine.createObject("Overlay");
    Canvas& top = other.addComponent<Canvas>();
    top.referenceResolution = {width, height};
    image(other, "Green", {0, 0}, {width, height}, Color32{0, 255, 0, 255});
    // Both canvases have the same sort order here, so the one created later wins.
    EXPECT_TRUE(near(shot().at(10, 10), {0, 255, 0, 255}));
    canvas->sortOrder = 1;
    // Raising sortOrder beats the order of creation.
    EXPECT_TRUE(near(shot().at(10, 10), {255, 0, 0, 255}));
    // Hidden objects and switched-off images draw nothing.
    root->find("Red")->getComponent<Image>()->setEnabled(false);
    // The red canvas is still the upper one, but its only image is off, so the green below shows
    // through.
    EXPECT_TRUE(near(shot().at(10, 10), {0, 255, 0, 255}));
    other.setActive(false);
    EXPECT_TRUE(near(shot().at(10, 10), {0, 0, 0, 255}));
}

TEST_F(CanvasRendererTest, TextsSitInTheirRectByTheirAlignment) {
    // The expected side of the rectangle on which the middle of the ink should lie; y grows
    // upwards, so 1 is the top.
    struct Case {
        TextAlignment alignment;
        int horizontal, vertical;  // -1 left/bottom, 0 centre, 1 right/top
    };
    const Case cases[] = {{TextAlignment::UpperLeft, -1, 1},  {TextAlignment::MiddleCentre, 0, 0},
                          {TextAlignment::LowerRight, 1, -1}, {TextAlignment::UpperCentre, 0, 1},
                          {TextAlignment::MiddleLeft, -1, 0}, {TextAlignment::LowerCentre, 0, -1}};
    Text& t = text(*root, {60, 300}, {420, 300}, "Score", TextAlignment::UpperLeft);
    for (const Case& c : cases) {
        t.alignment = c.alignment;
        const auto ink = find(shot(), lit);
        // Stops here if there is too little ink, since the bounds checked next would say nothing.
        ASSERT_GT(ink.count, 200);
        EXPECT_GE(ink.min.x, 60);
        EXPECT_LE(ink.max.x, 480);
        EXPECT_GE(ink.min.y, 300);
        EXPECT_LE(ink.max.y, 600);
        const glm::vec2 mid = ink.centre();
        // Sorts a position into the outer 30 percent on either side or the middle. Across, 60 to
        // 480 puts the limits at 186 and 354; upwards, 300 to 600 puts them at 390 and 510.
        auto side = [](float v, float lo, float hi) {
            return v < lo + (hi - lo) * 0.3f ? -1 : v > lo + (hi - lo) * 0.7f ? 1 : 0;
        };
        EXPECT_EQ(side(mid.x, 60, 480), c.horizontal) << toString(c.alignment);
        EXPECT_EQ(side(mid.y, 300, 600), c.vertical) << toString(c.alignment);
    }
}

TEST_F(CanvasRendererTest, TextsWrapAtTheirWidthAndDrawEveryLanguagesLetters) {
    Text& t = text(*root, {20, 100}, {500, 800}, "Short", TextAlignment::UpperLeft);
    t.color = Color32{255, 255, 255, 255};
    const auto oneLine = find(shot(), lit);
    t.text = "A much longer goal text that cannot fit on one line of this box";
    const auto wrapped = find(shot(), lit);
    // The box starts at 20 and is 500 wide, so no line may run past 520.
    EXPECT_LE(wrapped.max.x, 520);
    // One line of ink cannot be more than twice as high as another in the same size, so the text
    // must have broken into lines.
    EXPECT_GT(wrapped.max.y - wrapped.min.y, 2 * (oneLine.max.y - oneLine.min.y));
    // Accented capitals reach above the plain ones: the UTF-8 is read as letters.
    t.text = "NIVEL";
    const auto plain = find(shot(), lit);
    t.text = "NÍVEL";
    const auto accented = find(shot(), lit);
    EXPECT_GT(accented.max.y, plain.max.y + 3);
    for (const char* s : {"Über", "Niño", "Ação", "Défi", "Città"}) {
        // Only asks that some ink appears for these words, not that the letters are the right
        // ones.
        t.text = s;
        EXPECT_GT(find(shot(), lit).count, 100) << s;
    }
    // The text's colour and the canvas scale apply.
    t.text = "Score";
    t.color = Color32{255, 0, 0, 255};
    // Pure red on black has no green, so a single greenish pixel would mean the text kept some of
    // its earlier white.
    EXPECT_EQ(find(shot(), [](glm::u8vec4 c) { return c.g > 60; }).count, 0);
    canvas->referenceResolution = {width * 2.0f, height * 2.0f};  // half-size canvas units
    const auto small = find(shot(), lit);
    // Doubling the reference resolution halves the text, to about 0.5 of its width. The limit is
    // 0.6 because oneLine was measured on "Short" and this is "Score", whose widths need not be
    // equal.
    EXPECT_LT(small.max.x - small.min.x, (oneLine.max.x - oneLine.min.x) * 0.6f);
}
