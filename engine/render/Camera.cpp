/*
 * Finds the camera to draw through and supplies the matrices that take a world point to eye space,
 * clip space and the screen. Camera::main() searches the object trees of two scenes through
 * firstEnabled(), while worldToScreenPoint() chains the view and projection matrices. It also
 * translates the clear mode to and from its JSON names.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

DIVER_COMPONENT(Camera);

namespace {
void readClear(CameraClear& v, const Json& j, LoadContext&) {
    if (j == "Sky")
        v = CameraClear::Sky;
    else if (j == "SolidColor")
        v = CameraClear::SolidColor;
    else
        throw FieldError("expected \"Sky\" or \"SolidColor\", got " + detail::shown(j));
}

Json writeClear(const CameraClear& v) {
    return v == CameraClear::Sky ? "Sky" : "SolidColor";
}
}  // namespace

const FieldKind& FieldKindOf<CameraClear>::get() {
    return codecKind<readClear, writeClear>();
}

namespace {

Camera* firstEnabled(Object& o, bool tagged) {
    // An inactive object rules out its whole subtree; otherwise the search goes depth first, the
    // object before its children.
    if (!o.activeInHierarchy()) return nullptr;
    if (!tagged || o.compareTag("MainCamera"))
        for (Camera* c : o.getComponents<Camera>())
            if (c->enabled() && !c->overlay) return c;
    for (auto& ch : o.children())
        if (Camera* c = firstEnabled(*ch, tagged)) return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main(const Engine& engine) {
    auto& e = const_cast<Engine&>(engine);
    // The tag is the outer loop, so a tagged camera among the kept objects wins over an untagged
    // one in the active scene.
    for (bool tagged : {true, false})
        for (Scene* s : {&e.activeScene(), &e.keptScene()})
            for (auto& root : s->roots())
                if (Camera* c = firstEnabled(*root, tagged)) return c;
    return nullptr;
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    return e ? main(*e) : nullptr;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // The camera looks along +z; OpenGL's eye space looks along -z.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // Keeps 0 < near < far whatever the fields hold, or the projection would divide by zero: near
    // 0.3 with far 0.1 gives far 0.3003.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane) * flipZ;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * eye;
    // A point in the camera's own plane has w 0. Behind the camera w is negative and mirrors x and
    // y, so callers must check z first.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3((ndc * 0.5f + 0.5f) * screenSize, eye.z);
}

}  // namespace engine
