/*
 * Tests the steps that come before drawing: which components are gathered from the engine, in what
 * order they are sorted, which camera is used and where it puts a point on the screen. They need
 * neither a window nor an OpenGL context, as they compare plain lists and numbers.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Water.h"
#include "engine/ui/Canvas.h"

using namespace engine;

TEST(RenderList, SortsOpaqueNearFirstThenBlendedQueuesFarFirst) {
    struct In {
        int queue;
        float distance;
    };
    const In items[] = {{3001, 2}, {2000, 9},  {3000, 1}, {3000, 8},
                        {2000, 3}, {1000, 20}, {3001, 7}, {2999, 1}};
    std::vector<RenderItem> list;
    // The pointers stay null because the order may depend on queue and distance alone.
    for (const In& i : items)
        list.push_back(RenderItem{RenderItem::Kind::Mesh, nullptr, nullptr, i.queue, i.distance});
    RenderList::sort(list);
    // Queue 2000 runs from 3 to 9, while 3000 runs from 8 to 1. The queue number outranks
    // distance, so the item at distance 20 still comes first.
    const std::vector<std::pair<int, float>> expected = {
        {1000, 20}, {2000, 3}, {2000, 9}, {2999, 1}, {3000, 8}, {3000, 1}, {3001, 7}, {3001, 2}};
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].queue, expected[i].first) << i;
        EXPECT_EQ(list[i].distance, expected[i].second) << i;
    }
}

TEST(RenderList, GathersOnlyActiveEnabledThingsFromBothScenes) {
    Engine e;
    Object& cam = e.createObject("Camera");
    cam.addComponent<Camera>();
    Object& a = e.createObject("A");
    a.addComponent<MeshRenderer>();
    Object& hidden = a.createChild("Hidden");
    hidden.addComponent<MeshRenderer>();
    // Two ways of being off are covered: an inactive object here and a disabled component on the
    // next one.
    hidden.setActive(false);
    e.createObject("Off").addComponent<MeshRenderer>().setEnabled(false);
    Object& kept = e.createObject("Kept");
    kept.addComponent<Water>();
    // This moves the water out of the ordinary scene, so finding it shows that the second scene is
    // searched as well.
    e.dontDestroyOnLoad(kept);
    e.createObject("Quiet").addComponent<ParticleSystem>();  // no live particles: nothing to draw
    Object& ui = e.createObject("Canvas");
    ui.addComponent<Canvas>();
    ui.createChild("Inner")
        .addComponent<MeshRenderer>();  // under a canvas: not part of the 3D view
    const RenderList list = RenderList::gather(e);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].component, a.getComponent<MeshRenderer>());
    EXPECT_EQ(list.items[1].kind, RenderItem::Kind::Water);
    EXPECT_EQ(list.canvases, std::vector<Canvas*>{ui.getComponent<Canvas>()});
}

TEST(Camera, TheMainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    Engine e;
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera& first = e.createObject("First").addComponent<Camera>();
    Object& taggedObject = e.createObject("Tagged");
    taggedObject.setTag("MainCamera");
    Camera& tagged = taggedObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(e), &tagged);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(e), &first);
    tagged.setEnabled(true);
    // An inactive object rules its camera out just as a disabled component does, though the camera
    // itself is enabled again.
    taggedObject.setActive(false);
    EXPECT_EQ(Camera::main(e), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(e), nullptr);
}

TEST(Camera, ProjectsPointsOntoTheScreen) {
    Engine e;
    Camera& c = e.createObject("Camera").addComponent<Camera>();
    c.transform().setPosition({0, 1, -10});
    const glm::vec2 screen(540, 960);
    // The camera looks along +z from z = -10, so this point is straight ahead: half of 540 by 960
    // in x and y, and in z its depth of 10 along the view direction.
    const glm::vec3 centre = c.worldToScreenPoint({0, 1, 0}, screen);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // At 60 degrees, the top edge of the screen is tan(30) * distance above the centre line.
    const glm::vec3 top =
        c.worldToScreenPoint({0, 1 + std::tan(glm::radians(30.0f)) * 10.0f, 0}, screen);
    EXPECT_NEAR(top.y, 960.0f, 1e-2f);
    // This point lies 10 units behind the camera. Callers can tell such points only by the
    // negative z.
    EXPECT_LT(c.worldToScreenPoint({0, 1, -20}, screen).z, 0.0f) << "behind the camera";
    EXPECT_GT(c.worldToScreenPoint({3, 1, 0}, screen).x, 270.0f);
}
