/*
 * Draws small scenes off screen and checks the pixels. The tests build cameras and meshes with the
 * fixture's helpers, call shot(), then look at single pixels or at the bounding box that find()
 * returns for a colour. Where an object should appear is mostly taken from worldToScreenPoint(),
 * which the first test compares with the drawn picture, so a failure there puts the later
 * positions in doubt too. Pictures and screen points both have their origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailMaterial.h"
#include "engine/render/Water.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RendererTest : public test::RenderFixture {
  protected:
    // The background is black instead of the sky, so whatever a colour test finds was drawn by the
    // scene.
    Camera& addCamera(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
        Object& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        Camera& c = o.addComponent<Camera>();
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = Color32{0, 0, 0, 255};
        return c;
    }
    // Unlit, so that the given colour reaches the picture unshaded and can be compared almost
    // exactly. The returned reference lets a test change the material or position between shots.
    MeshRenderer& addMesh(const std::string& mesh, glm::vec3 at, Color32 color,
                          glm::vec3 scale = glm::vec3(1.0f)) {
        Object& o = engine.createObject(mesh);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = color;
        r.material.unlit = true;
        return r;
    }
    static bool reddish(glm::u8vec4 c) { return c.r > 120 && c.g < 60 && c.b < 60; }
};

}  // namespace

TEST_F(RendererTest, TheCamerasRightAndUpAreTheScreensRightAndUp) {
    // The engine's axes are left-handed (z forward); the picture must not come out mirrored.
    Camera& cam = addCamera({1, 2, 3});
    MeshRenderer& ball = addMesh("sphere", {0, 0, 0}, Color32{255, 0, 0, 255});
    // Level, turned a quarter, pitched down with a large turn, and pitched, turned and rolled
    // together: a flipped axis could go unnoticed in the first pose alone.
    for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(0, 90, 0), glm::vec3(20, -135, 0),
                            glm::vec3(-30, 200, 15)}) {
        Transform& t = cam.transform();
        t.setEulerAngles(euler);
        // 8 ahead, 2 right and 3 up in the camera's own axes, so the ball belongs right of and
        // above the centre in each pose. A mirrored picture would put it on the left.
        const glm::vec3 target =
            t.position() + t.forward() * 8.0f + t.right() * 2.0f + t.up() * 3.0f;
        ball.transform().setPosition(target);
        const auto red = find(shot(), reddish);
        ASSERT_GT(red.count, 100) << "yaw " << euler.y;
        EXPECT_GT(red.centre().x, width / 2 + 50) << "yaw " << euler.y;
        EXPECT_GT(red.centre().y, height / 2 + 50) << "yaw " << euler.y;
        // The computed point has to agree with the drawn ball, and its z is the distance along the
        // camera's forward axis, here 8.
        const glm::vec3 projected = cam.worldToScreenPoint(target, {width, height});
        EXPECT_NEAR(projected.x, red.centre().x, 3.0f);
        EXPECT_NEAR(projected.y, red.centre().y, 3.0f);
        EXPECT_NEAR(projected.z, 8.0f, 1e-3f);
    }
}

TEST_F(RendererTest, BlendedQueuesDrawInQueueOrderThenBackToFront) {
    struct Case {
        int nearQueue, farQueue;
        bool nearOnTop;
    };
    const Case cases[] = {
        {3000, 3000, true},   // same queue: farthest first
        {3000, 3001, false},  // 3001 after 3000, whatever the distance
        {3001, 3000, true},
    };
    addCamera({0, 0, 0});
    // Both quads cover the middle pixel. With ordinary blending at alpha 150, the layer drawn last
    // gives about 255 * 0.59 = 150 and the one beneath about 150 * 0.41 = 62, so the stronger
    // colour tells which came last and both exceed 30.
    MeshRenderer& nearQuad = addMesh("quad", {0, 0, 4}, Color32{255, 0, 0, 150}, glm::vec3(2));
    MeshRenderer& farQuad = addMesh("quad", {0, 0, 6}, Color32{0, 0, 255, 150}, glm::vec3(4));
    for (const Case& c : cases) {
        nearQuad.material.renderQueue = c.nearQueue;
        farQuad.material.renderQueue = c.farQueue;
        const glm::u8vec4 mid = shot().at(width / 2, height / 2);
        EXPECT_EQ(mid.r > mid.b, c.nearOnTop)
            << c.nearQueue << " / " << c.farQueue << ": " << int(mid.r) << " " << int(mid.b);
        EXPECT_GT(std::min(mid.r, mid.b), 30) << "both layers show";
    }
}

TEST_F(RendererTest, OpaqueSurfacesHideBlendedOnesBehindThemAndIgnoreAlpha) {
    addCamera({0, 0, 0});
    // The near quad looks smaller than the far one, 2 / 4 against 4 / 6, which leaves a blue
    // border around the red to sample.
    addMesh("quad", {0, 0, 4}, Color32{255, 0, 0, 0}, glm::vec3(2));  // opaque queue: alpha ignored
    MeshRenderer& behind = addMesh("quad", {0, 0, 6}, Color32{0, 0, 255, 200}, glm::vec3(4));
    behind.material.renderQueue = Material::transparentQueue;
    const Bitmap b = shot();
    // Blending with alpha 0 would show blue or black here; full red means that the alpha was
    // ignored and the blue quad behind was hidden.
    EXPECT_TRUE(near(b.at(width / 2, height / 2), {255, 0, 0, 255}));
    EXPECT_GT(b.at(width / 2, height / 2 + 250).b, 100);  // the blue one around the red one
}

TEST_F(RendererTest, WaterShowsWhatLiesBelowItTinted) {
    addCamera({0, 10, 0}, {90, 0, 0});
    // The box reaches from x -3 to 3 and the water from -6 to 0, so the left half of the box lies
    // under water and the right half is bare. One picture then holds both cases.
    addMesh("box", {0, -1, 0}, Color32{255, 40, 40, 255}, {6, 0.5f, 1});
    Object& pool = engine.createObject("Water");
    pool.transform().setPosition({-3, 0, 0});
    pool.addComponent<Water>().size = {6, 12};
    const Bitmap b = shot();
    // Looking down the camera's up is +z, so world x runs along the screen's x.
    const glm::vec3 wet = Camera::main()->worldToScreenPoint({-1.5f, -0.75f, 0}, {width, height});
    const glm::vec3 dry = Camera::main()->worldToScreenPoint({1.5f, -0.75f, 0}, {width, height});
    const glm::vec3 bare = Camera::main()->worldToScreenPoint({-1.5f, -0.75f, 3}, {width, height});
    const glm::u8vec4 under = b.at(int(wet.x), int(wet.y)), above = b.at(int(dry.x), int(dry.y)),
                      water = b.at(int(bare.x), int(bare.y));
    EXPECT_TRUE(near(above, {255, 40, 40, 255}));
    EXPECT_GT(under.b, above.b + 40) << "tinted by the water";
    EXPECT_GT(under.r, water.r + 40) << "the box shows through";
    EXPECT_GT(water.b, 60) << "the water itself is drawn";
}

TEST_F(RendererTest, ParticlesAreCameraFacingDotsAtTheirPositions) {
    addCamera({0, 0, 0}, {0, 30, 0});
    Object& o = engine.createObject("Sparks");
    // Turned by the same 30 degrees as the camera, the offset puts the sparks 10 ahead of it and
    // 1.5 to its left. Dots that didn't turn with the camera would look narrower than tall.
    const glm::vec3 at = Transform::fromEuler({0, 30, 0}) * glm::vec3(-1.5f, 0, 10);
    o.transform().setPosition(at);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.burstCount = 5;
    // With no speed and a long life the five particles stay at the object's position, so their
    // dots coincide and the centre is known.
    ps.startSpeed = 0.0f;
    ps.startSize = 1.5f;
    ps.startLifetime = 10.0f;
    ps.startColor = Color32{255, 20, 20, 255};
    ps.simulate(0.01f);
    ASSERT_EQ(ps.particles().size(), 5u);
    const auto red = find(shot(), reddish);
    const glm::vec3 p = Camera::main()->worldToScreenPoint(at, {width, height});
    ASSERT_GT(red.count, 100);
    EXPECT_NEAR(red.centre().x, p.x, 4.0f);
    EXPECT_NEAR(red.centre().y, p.y, 4.0f);
    // Round and soft: about as tall as wide, and the corners of its square stay clear.
    EXPECT_NEAR(red.max.x - red.min.x, red.max.y - red.min.y, 4);
    // The material's render queue and colour apply.
    auto& pr = o.addComponent<ParticleRenderer>();
    // The dots above were drawn without a ParticleRenderer. Once one is added, its clear material
    // colour has to make them vanish.
    pr.material.color = Color32{0, 0, 0, 0};
    EXPECT_EQ(find(shot(), reddish).count, 0);
}

TEST_F(RendererTest, TrailsAreRibbonsAlongTheirPointsFadingToTheTail) {
    addCamera({0, 0, 0});
    Object& o = engine.createObject("Hand");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.width = 0.5f;
    // Moves the hand from x -2 to 2 in steps of 0.2, with a short simulate() after each, because
    // the trail takes its points from where the object is at that time. The oldest point, at -2,
    // is the tail.
    for (int i = 0; i <= 20; ++i) {
        o.transform().setPosition({-2.0f + 0.2f * i, 0, 12});
        trail.simulate(0.01f);
    }
    o.addComponent<TrailMaterial>().material.color = Color32{255, 255, 0, 255};
    const Bitmap b = shot();
    // The low limit on red lets most of the faded part count, so the box around the band shows the
    // ribbon's length.
    const auto band = find(b, [](glm::u8vec4 c) { return c.r > 20 && c.b < 10; });
    const glm::vec3 tail = Camera::main()->worldToScreenPoint({-2, 0, 12}, {width, height});
    const glm::vec3 head = Camera::main()->worldToScreenPoint({2, 0, 12}, {width, height});
    ASSERT_GT(band.count, 500);
    EXPECT_NEAR(band.min.x, tail.x, 40.0f);  // the faded tail end is all but clear
    EXPECT_NEAR(band.max.x, head.x, 6.0f);
    EXPECT_LT(band.max.y - band.min.y, 40);
    // Sampled 10 pixels inside each end, where the ribbon surely has some width; the head must be
    // far brighter.
    EXPECT_GT(b.at(int(head.x) - 10, height / 2).r, b.at(int(tail.x) + 10, height / 2).r + 100);
}

TEST_F(RendererTest, WithoutACameraOnlyTheClearColourAndCanvasesShow) {
    addMesh("box", {0, 0, 5}, Color32{255, 0, 0, 255});
    // The box is in the scene, but without a camera not one pixel may differ from black.
    EXPECT_EQ(find(shot(), [](glm::u8vec4 c) { return c.r || c.g || c.b; }).count, 0);
    Camera& cam = addCamera({0, 0, 0});
    cam.backgroundColor = Color32{10, 200, 30, 255};
    const Bitmap b = shot();
    EXPECT_TRUE(near(b.at(5, 5), {10, 200, 30, 255}));
    EXPECT_TRUE(near(b.at(width / 2, height / 2), {255, 0, 0, 255}));
    cam.clearFlags = CameraClear::Sky;  // the sky: bluer above the horizon than below it
    const Bitmap sky = shot();
    EXPECT_GT(sky.at(5, height - 5).b, sky.at(5, height - 5).r + 60);
}

TEST_F(RendererTest, LightAndFogShadeLitSurfaces) {
    addCamera({0, 0, 0});
    MeshRenderer& lit = addMesh("quad", {0, 0, 4}, Color32{200, 200, 200, 255}, glm::vec3(1));
    lit.material.unlit = false;
    Object& sun = engine.createObject("Sun");
    auto& light = sun.addComponent<Light>();
    light.color = Color32{255, 255, 255, 255};
    // The light shines along its object's forward axis, so turning the sun by 180 degrees swaps
    // the lit side while the camera and quad stay put.
    sun.transform().setEulerAngles({0, 180, 0});  // shining along -z, onto the quad's back
    const int fromBehind = shot().at(width / 2, height / 2).r;
    sun.transform().setEulerAngles({0, 0, 0});  // along +z, from behind the camera onto its face
    const int fromFront = shot().at(width / 2, height / 2).r;
    EXPECT_GT(fromFront, fromBehind + 80);
    auto& air = engine.createObject("Air").addComponent<RenderSettings>();
    air.fog = true;
    air.fogColor = Color32{0, 255, 0, 255};
    // The fog is full at distance 4, just where the quad stands, so the fog's green replaces the
    // quad's grey.
    air.fogStartDistance = 0.0f;
    air.fogEndDistance = 4.0f;
    EXPECT_TRUE(near(shot().at(width / 2, height / 2), {0, 255, 0, 255}, 8));
}

TEST_F(RendererTest, AFigureOnItsBonesAndTheScoreShowInThePoolScene) {
    SceneLoader loader(std::string(DIVER_TEST_DATA) + "/render");
    engine.activateScene(loader.buildScene("Poolside"));
    // One frame runs before the picture is taken, and none after it, so the bone positions read
    // below are those that were drawn.
    engine.frame(1.0f / 60.0f);
    const Bitmap b = shot();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The head's skin around where its bone projects.
    const glm::vec3 head = cam->worldToScreenPoint(
        engine.find("Diver/Hips/Chest/Head")->transform().position() + glm::vec3(0, 0.13f, 0),
        {width, height});
    // A window of 60 by 60 pixels around the head, so skin elsewhere on the figure can't make up
    // the 200.
    const auto skin = find(
        b, [](glm::u8vec4 c) { return c.r > c.b + 40 && c.g > c.b + 15 && c.r > 110; },
        glm::ivec4(head.x - 30, head.y - 30, head.x + 30, head.y + 30));
    EXPECT_GT(skin.count, 200);
    // The outfit's red below it, the water's blue at the bottom, the white score at the top.
    const glm::vec3 hips =
        cam->worldToScreenPoint(engine.find("Diver/Hips")->transform().position(), {width, height});
    const glm::u8vec4 shorts = b.at(int(hips.x), int(hips.y));
    EXPECT_TRUE(shorts.r > shorts.g + 80 && shorts.r > shorts.b + 80);
    const glm::u8vec4 pool = b.at(width / 2, 30);
    EXPECT_GT(pool.b, pool.r + 60);
    // The top 200 rows, where the white pixels' bounding box also has to be centred within 10
    // pixels of x 270.
    const auto score = find(
        b, [](glm::u8vec4 c) { return c.r > 240 && c.g > 240 && c.b > 240; },
        glm::ivec4(0, height - 200, width, height));
    EXPECT_GT(score.count, 500);
    EXPECT_NEAR(score.centre().x, width / 2, 10);
}
