/*
 * Tests how sprites and texts are made ahead, so that a hidden panel can open without making
 * textures in that frame. spriteNamesIn() collects the names under an object, TextureCache queues
 * and makes the sprites within a time limit, TextCache keeps texts made early, and Renderer joins
 * these steps through prepare() and the frames that follow. The tests take the parts first and
 * then the whole, down to equal pixels and the frames in which nothing may be made.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteNames.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// A described type inside a component, to show that names are also found one level down, in a
// nested field.
struct Look {
    std::string face;
    static void describe(TypeBuilder<Look>& t) { t.field("face", &Look::face); }
};

// A component that switches an image between faces, as the game's buttons do.
struct Faces : Component {
    std::string open, caption;
    Look look;
    std::vector<std::string> pool;
    static void describe(TypeBuilder<Faces>& t) {
        t.field("open", &Faces::open)
            .field("caption", &Faces::caption)
            .field("look", &Faces::look)
            .field("pool", &Faces::pool);
    }
};
// The variable exists for its initialiser, which registers Faces before the tests run.
const bool registered = TypeRegistry::instance().add<Faces>("PrepareFaces");

// Stands for content that isn't built yet. Its sprite \"restart\" shows up in a result only if
// something runs the build.
struct LateImage : DeferredBuild {
    void build(Object& into) override { into.addComponent<Image>().sprite = "restart"; }
};

Image& image(Object& parent, const std::string& name, const std::string& sprite, glm::vec2 at) {
    auto& i = test::RenderFixture::element(parent, name, at, {70, 70}).addComponent<Image>();
    i.sprite = sprite;
    return i;
}

}  // namespace

TEST(SpriteNames, ImagesAndFacesShownOrNotButNoPoolsAndNoUnreadParts) {
    Engine e;
    Object& root = e.createObject("Panel");
    image(root, "Icon", "star", {0, 0});
    auto& faces = root.addComponent<Faces>();
    faces.open = "back";
    faces.caption = "Level";
    faces.look.face = "check";
    faces.pool = {"close"};
    Object& hidden = root.createChild("Hidden");
    hidden.setActive(false);
    image(hidden, "Lock", "lock", {0, 0});
    Object& late = root.createChild("Late");
    late.setActive(false);
    late.deferBuild(std::make_unique<LateImage>());

    // \"close\" and \"restart\" count as sprites here, so their absence from the result is due to
    // where they stand, in a list and in a deferred build. \"Level\" is missing because it is no
    // sprite.
    const std::set<std::string> sprites{"star", "back", "check", "close", "lock", "restart"};
    const auto names =
        spriteNamesIn(root, [&](const std::string& n) { return sprites.count(n) > 0; });
    // The root's own component comes before its children, and its fields come in the order
    // described: back, check, then star, then lock from the inactive child.
    EXPECT_EQ(names, (std::vector<std::string>{"back", "check", "star", "lock"}));
    // Collecting names must not run the deferred build, which would cost the time it was put off
    // to save.
    EXPECT_NE(late.deferredBuild(), nullptr);
}

class SpritePrepareTest : public test::RenderFixture {};

TEST_F(SpritePrepareTest, TheSmallestBatchGoesFirstAndNoSpriteIsQueuedTwice) {
    SpriteLibrary library{std::string(DIVER_DATA_DIR)};
    TextureCache cache(library);
    // Three of these are queued, star, lock and back, as the unknown name and the second star drop
    // out. The next call adds check alone, since lock is waiting already: 4 in all.
    cache.prepare({"star", "lock", "noSuchSprite", "back", "star"});
    cache.prepare({"check", "lock"});
    EXPECT_EQ(cache.queued(), 4u);
    // Less time than one takes (painting and uploading take over a millisecond) still makes one;
    // none makes none.
    using std::chrono::microseconds;
    EXPECT_TRUE(cache.makePrepared(microseconds(0)).empty());
    // check belongs to the batch of one and overtakes the three queued earlier; those then follow
    // in their own order.
    EXPECT_EQ(cache.makePrepared(microseconds(200)), (std::vector<std::string>{"check"}));
    EXPECT_EQ(cache.makePrepared(microseconds(200)), (std::vector<std::string>{"star"}));
    EXPECT_EQ(cache.makePrepared(std::chrono::seconds(10)),
              (std::vector<std::string>{"lock", "back"}));
    EXPECT_TRUE(cache.makePrepared(microseconds(200)).empty());
    // star has been made, so close is all that this batch adds.
    cache.prepare({"star", "close"});
    EXPECT_EQ(cache.makePrepared(microseconds(200)), (std::vector<std::string>{"close"}));
}

// A panel whose sprites and texts were made ahead, a few a frame, opens to the same picture as
// one whose are made in its opening frame, and makes none of them then.
TEST_F(SpritePrepareTest, APreparedPanelOpensToTheSamePictureMakingNothing) {
    Object& root = engine.createObject("Canvas");
    root.addComponent<Canvas>().referenceResolution = {width / 2, height / 2};  // twice as big
    Object& frame = root.createChild("Frame");
    auto& rt = frame.addComponent<RectTransform>();
    rt.anchoredPosition = {-20, 30};
    rt.sizeDelta = {-40, -60};
    // The canvas doubles and the frame adds half again, so texts appear 3 times their size. Texts
    // made ahead for another scale would not match those the open panel needs.
    frame.transform().setLocalScale({1.5f, 1.5f, 1.0f});  // texts drawn larger still
    Object& panel = frame.createChild("Panel");
    panel.addComponent<RectTransform>();
    panel.setActive(false);
    const char* sprites[] = {"star", "lock", "back", "check", "close", "restart", "gear"};
    // Three columns, 80 apart: the seventh, gear, has i = 6 and lands in column 0, row 2, at {10,
    // 210}.
    for (int i = 0; i < 7; ++i)
        image(panel, sprites[i], sprites[i], {10.0f + 80.0f * (i % 3), 50.0f + 80.0f * (i / 3)});
    // One short, one wrapped, one shrunk to fit its box.
    const char* texts[] = {"01", "A goal that wraps in its box", "Übermäßig"};
    for (int i = 0; i < 3; ++i) {
        auto& t = element(panel, "Text", {10.0f + 80.0f * i, 320.0f}, {70.0f, 40.0f + 30.0f * i})
                      .addComponent<Text>();
        t.text = texts[i];
        t.fontSize = 16;
        t.alignment = TextAlignment::MiddleCentre;
    }

    Object& unread = panel.createChild("Unread");
    unread.setActive(false);
    unread.deferBuild(std::make_unique<LateImage>());

    // The renderer to compare with, never told to prepare. It draws once while the panel is
    // hidden, so its next picture is the opening frame.
    Renderer late{std::string(DIVER_DATA_DIR)};
    context->bind();
    late.render(engine, {width, height});
    renderer->prepare(frame);
    // Seven sprites and three texts; the sprite of the deferred build isn't counted.
    EXPECT_EQ(renderer->preparing(), 10u);
    EXPECT_NE(unread.deferredBuild(), nullptr);
    // Textures are made during ordinary frames. The limit of 20 keeps the test from looping
    // forever if the queue never empties.
    for (int f = 0; f < 20 && renderer->preparing() > 0; ++f) shot();
    EXPECT_EQ(renderer->preparing(), 0u);

    panel.setActive(true);
    const Bitmap prepared = shot();
    // Read before the other renderer draws: the opening frame itself may make nothing, while the
    // unprepared renderer makes all 10 in its own.
    EXPECT_EQ(renderer->stats().texturesMade, 0);
    context->bind();
    late.render(engine, {width, height});
    EXPECT_EQ(late.stats().texturesMade, 10);
    const Bitmap drawnLate = context->read();
    EXPECT_GT(find(prepared, [](glm::u8vec4 c) { return c.r > 100; }).count, 1000);
    EXPECT_EQ(prepared.rgba, drawnLate.rgba);
}

TEST_F(SpritePrepareTest, ATextMadeAheadWaitsUntilDrawnThenGoesAsAnyOther) {
    TextCache texts{std::string(DIVER_DATA_DIR)};
    const auto centre = TextCache::Align::Centre;
    // makeAhead() returns a line with a texture when it makes one, and a null texture when the
    // text is there already. The checks below use that to ask whether the text is still kept.
    const TextCache::Line ahead = texts.makeAhead("Western", 30, 0, centre);
    ASSERT_NE(ahead.texture, nullptr);
    EXPECT_EQ(texts.makeAhead("Western", 30, 0, centre).texture, nullptr);  // made already
    for (int frame = 0; frame < 3; ++frame) texts.endFrame();
    // Drawing the text ends its special wait: it outlived three undrawn frames before this, but is
    // gone two frames after.
    EXPECT_EQ(texts.get("Western", 30, 0, centre).texture, ahead.texture);
    texts.endFrame();
    texts.endFrame();
    EXPECT_NE(texts.makeAhead("Western", 30, 0, centre).texture, nullptr);  // forgotten
    // Made ahead and never drawn, it waits a minute of frames at most.
    for (int frame = 0; frame < 3600; ++frame) texts.endFrame();
    EXPECT_EQ(texts.makeAhead("Western", 30, 0, centre).texture, nullptr);
    texts.endFrame();
    EXPECT_NE(texts.makeAhead("Western", 30, 0, centre).texture, nullptr);
}

// Making textures ahead waits until nothing has been shown, hidden or made for three frames.
TEST_F(SpritePrepareTest, AFrameThatShowsOrMakesSomethingAndTheTwoAfterItMakeNothingAhead) {
    Object& root = engine.createObject("Canvas");
    root.addComponent<Canvas>();
    // The second pass covers the wait after making something: the last shot of the first pass made
    // star, so lock has to sit through three shots and is made in the fourth.
    for (const char* sprite : {"star", "lock"}) {
        Object& panel = root.createChild(sprite);
        panel.setActive(false);
        image(panel, sprite, sprite, {0, 0});
        renderer->prepare(root);
        for (int frame = 0; frame < 3; ++frame) shot();
        EXPECT_EQ(renderer->preparing(), 1u) << sprite;
        shot();
        EXPECT_EQ(renderer->preparing(), 0u) << sprite;
    }
}
