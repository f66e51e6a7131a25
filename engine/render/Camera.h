#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Engine;

// What fills the picture before the scene is drawn: the scene's sky or a plain colour.
enum class CameraClear { Sky, SolidColor };

template <>
struct FieldKindOf<CameraClear> {
    static const FieldKind& get();
};

// A perspective view from its object, looking along the object's forward (z) axis with its up
// (y) axis up. The scene is drawn through the main camera: the first enabled camera on an object
// tagged "MainCamera", else the first enabled camera.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color32 backgroundColor{49, 77, 121, 255};
    // Drawn over the canvases, on a cleared depth only, showing just the objects under its own
    // parent (a preview inside a menu); the main view leaves those out.
    bool overlay = false;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView, 1, 179)
            .field("nearClipPlane", &Camera::nearClipPlane, 0.001, 1000)
            .field("farClipPlane", &Camera::farClipPlane, 0.01, 100000)
            .field("clearFlags", &Camera::clearFlags)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("overlay", &Camera::overlay);
    }

    // Active scene first, then the kept objects; nullptr when there is none.
    static Camera* main(const Engine& engine);
    static Camera* main();

    // World to the camera's own axes (x right, y up, z forward), without scale.
    glm::mat4 worldToCameraMatrix() const;
    // Camera axes to OpenGL clip space; aspect is width over height.
    glm::mat4 projectionMatrix(float aspect) const;
    // A world point to screen pixels (origin bottom left) and its distance along the view;
    // z < 0 is behind the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
};

}  // namespace engine
