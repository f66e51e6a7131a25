#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"

namespace game {

namespace detail {
[[noreturn]] void missingComponent(const engine::Object& object, const std::type_info& type);
}

// Named scene objects are required data: a miss throws, naming where the lookup started.
engine::Object& need(const engine::Object& from, std::string_view path);

// The same for a component on an object.
template <class T>
T& needComponent(const engine::Object& object) {
    if (T* c = object.getComponent<T>()) return *c;
    detail::missingComponent(object, typeid(T));
}

template <class T>
T& need(const engine::Object& from, std::string_view path) {
    return needComponent<T>(need(from, path));
}

// The parent, which the layout of the canvas requires.
engine::Object& needParent(const engine::Object& object);

// Shows or hides an object the data may leave out.
void show(engine::Object* o, bool on);

// Writes the text of an optional object; nothing when it or its Text is missing.
void setText(engine::Object* object, const std::string& text);

// Plays a state on the animator of the object tagged "Music"; skipped when there is no such object.
void playMusic(std::string_view state);

}  // namespace game
