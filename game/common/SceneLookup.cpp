/*
 * Finds scene objects and components by path, parent or tag, and builds the errors for those that
 * must exist. The need functions return references and throw with the starting object's path in
 * the message. The show, setText and playMusic helpers accept an absent object and do nothing.
 */
#include "game/common/SceneLookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace game {

namespace detail {
void missingComponent(const engine::Object& object, const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter; when demangling
    // fails, the raw type name goes into the message.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    throw std::runtime_error("\"" + object.path() + "\" has no " +
                             (status == 0 && name ? name.get() : type.name()) + " component");
}
}  // namespace detail

engine::Object& need(const engine::Object& from, std::string_view path) {
    if (engine::Object* o = from.find(path)) return *o;
    throw std::runtime_error("\"" + from.path() + "\" has no object \"" + std::string(path) +
                             "\" below it");
}

engine::Object& needParent(const engine::Object& object) {
    if (engine::Object* p = object.parent()) return *p;
    throw std::runtime_error("\"" + object.path() + "\" needs a parent object");
}

void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

void playMusic(std::string_view state) {
    engine::Object* music = engine::Engine::current().findWithTag("Music");
    // Only the tagged object is optional: one without an Animator throws below.
    if (!music) return;
    needComponent<engine::Animator>(*music).play(std::string(state));
}

void setText(engine::Object* object, const std::string& text) {
    if (auto* t = object ? object->getComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace game
