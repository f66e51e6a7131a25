#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteNames.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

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
const bool registered = TypeRegistry::instance().add<Faces>("PrepareFaces");

struct LateImage : DeferredBuild {
    void build(Object& into) override { into.addComponent<Image>().sprite = "restart"; }
};

Image& image(Object& parent, const std::string& name, const std::string& sprite, glm::vec2 at) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
    rt.anchoredPosition = at;
    rt.sizeDelta = {150, 150};
    auto& i = o.addComponent<Image>();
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

    const std::set<std::string> sprites{"star", "back", "check", "close", "lock", "restart"};
    const auto names =
        spriteNamesIn(root, [&](const std::string& n) { return sprites.count(n) > 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"back", "check", "star", "lock"}));
    EXPECT_NE(late.deferredBuild(), nullptr);
}

class SpritePrepareTest : public testing_support::RenderFixture {};

TEST_F(SpritePrepareTest, TheSmallestBatchGoesFirstAndNoSpriteIsQueuedTwice) {
    SpriteLibrary library{std::string(DIVER_DATA_DIR)};
    TextureCache cache(library);
    cache.prepare({"star", "lock", "noSuchSprite", "back", "star"});
    cache.prepare({"check", "lock"});
    EXPECT_EQ(cache.queued(), 4u);
    // No time to spare still makes one.
    using std::chrono::microseconds;
    EXPECT_EQ(cache.makePrepared(microseconds(0)), (std::vector<std::string>{"check"}));
    EXPECT_EQ(cache.makePrepared(microseconds(0)), (std::vector<std::string>{"star"}));
    EXPECT_EQ(cache.makePrepared(std::chrono::seconds(10)),
              (std::vector<std::string>{"lock", "back"}));
    EXPECT_TRUE(cache.makePrepared(microseconds(0)).empty());
    cache.prepare({"star", "close"});
    EXPECT_EQ(cache.makePrepared(microseconds(0)), (std::vector<std::string>{"close"}));
}

// A panel whose sprites were made ahead, a few a frame, draws the same picture when it opens as
// one whose sprites are made in its opening frame.
TEST_F(SpritePrepareTest, APreparedPanelOpensToTheSamePicture) {
    Object& root = engine.createObject("Canvas");
    root.addComponent<Canvas>().referenceResolution = {width, height};
    Object& panel = root.createChild("Panel");
    panel.addComponent<RectTransform>();
    panel.setActive(false);
    const char* sprites[] = {"star", "lock", "back", "check", "close", "restart", "gear"};
    for (int i = 0; i < 7; ++i)
        image(panel, sprites[i], sprites[i], {20.0f + 170.0f * (i % 3), 100.0f + 170.0f * (i / 3)});

    Renderer late{std::string(DIVER_DATA_DIR)};
    context->bind();
    late.render(engine, {width, height});
    renderer->prepare(root);
    EXPECT_EQ(renderer->preparing(), 7u);
    for (int frame = 0; frame < 20 && renderer->preparing() > 0; ++frame) shot();
    EXPECT_EQ(renderer->preparing(), 0u);

    panel.setActive(true);
    const Bitmap prepared = shot();
    context->bind();
    late.render(engine, {width, height});
    const Bitmap drawnLate = context->read();
    EXPECT_GT(find(prepared, [](glm::u8vec4 c) { return c.r > 100; }).count, 1000);
    EXPECT_EQ(prepared.rgba, drawnLate.rgba);
}

// Making textures ahead waits until nothing has been shown, hidden or made for three frames.
TEST_F(SpritePrepareTest, AFrameThatShowsOrMakesSomethingAndTheTwoAfterItMakeNothingAhead) {
    Object& root = engine.createObject("Canvas");
    root.addComponent<Canvas>();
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
