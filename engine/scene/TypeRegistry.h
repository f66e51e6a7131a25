#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldKind.h"

namespace engine {

// A registered component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    uint8_t hooks = AllFrameHooks;  // the frame hooks the created component overrides
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::map<std::string, std::function<void(Component&, Object&)>> objectMethods;

    const FieldInfo* field(const std::string& fieldName) const;
};

// Every component type that data may name, with its fields declared once.
class TypeRegistry {
  public:
    static TypeRegistry& instance();

    // Registers C under name; C::describe(TypeBuilder<C>&) declares its fields when present.
    template <class C>
    bool add(const std::string& name, std::function<std::unique_ptr<C>()> make = nullptr) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(C);
        if (make) {
            // It may make a type derived from C: every hook is visited.
            info.create = [make] { return std::unique_ptr<Component>(make()); };
        } else {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
            info.hooks = frameHooksOf<C>();
        }
        TypeBuilder<C> builder(info.fields, &info.methods, &info.objectMethods);
        if constexpr (requires { C::describe(builder); }) C::describe(builder);
        addInfo(std::move(info));
        return true;
    }

    const TypeInfo* find(const std::string& name) const;
    // The registered name of a component's type (the first registered for that C++ type).
    const TypeInfo* infoOf(const Component& component) const;
    std::vector<std::string> names() const;

    // Calls a named method of every component of the object that has it; false if none has.
    bool invoke(Object& object, const std::string& method) const;

  private:
    void addInfo(TypeInfo info);
    std::map<std::string, TypeInfo> byName_;
    std::map<std::type_index, std::string> byType_;
};

// Registers a component type under its own class name at start-up.
#define DIVER_COMPONENT(Type) \
    static const bool diverRegistered_##Type = ::engine::TypeRegistry::instance().add<Type>(#Type)

}  // namespace engine
