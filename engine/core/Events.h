#pragma once

#include <glm/glm.hpp>

namespace engine {

class Object;
class Component;

// A pointer (finger or mouse) event delivered to a UI object, in canvas reference pixels.
struct PointerEvent {
    enum Kind : unsigned {
        Down = 1,
        Up = 2,
        Click = 4,
        Enter = 8,
        Exit = 16,
        Drag = 32,  // begin, drag and end
        UpdateSelected = 64,
    };
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Object* pressed = nullptr;  // the object holding the press, if any
    bool dragging = false;
};

// Two solid colliders started touching; `other` is the collider of the other object.
struct Collision {
    Component* collider = nullptr;
    Component* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
