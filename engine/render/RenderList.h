#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Engine;
class Object;
class Component;
class Camera;
class Light;
class RenderSettings;
class Canvas;
struct Material;

// One thing to draw in the 3D view.
struct RenderItem {
    enum class Kind { Mesh, Water, Particles, Trail, Skinned };
    Kind kind = Kind::Mesh;
    Component* component =
        nullptr;  // MeshRenderer, Water, ParticleSystem, TrailRenderer or SkinnedMeshRenderer
    const Material* material = nullptr;
    int queue = 0;
    float distance = 0.0f;  // from the camera, along its view
};

// What a frame shows, gathered from the active scene and the kept objects: only active objects
// and enabled components count.
struct RenderList {
    Camera* camera = nullptr;
    Light* light = nullptr;
    RenderSettings* settings = nullptr;
    // In drawing order: opaque queues front to back, then the blended queues in order, each
    // back to front.
    std::vector<RenderItem> items;
    // The outermost canvases, by sort order (ties in scene order).
    std::vector<Canvas*> canvases;
    // Views drawn over the canvases, each with its own camera and items.
    std::vector<RenderList> overlays;

    static RenderList gather(Engine& engine);
    static void sort(std::vector<RenderItem>& items);
};

}  // namespace engine
