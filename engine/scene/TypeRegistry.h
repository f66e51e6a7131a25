#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// One stored field of a type: its data name and how to read and write it.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* self)> write;
    // A reference to one object or component; `validate` reports it left null in a scene unless
    // it is optional, one the code does without.
    bool reference = false;
    bool optional = false;
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
}  // namespace detail

// The fields (and named methods, for animation events and button bindings) of one type.
template <class C>
class TypeBuilder {
  public:
    using Method = std::function<void(C&)>;
    using ObjectMethod = std::function<void(C&, Object&)>;

    explicit TypeBuilder(std::vector<FieldInfo>& fields,
                         std::map<std::string, Method>* methods = nullptr,
                         std::map<std::string, ObjectMethod>* objectMethods = nullptr)
        : fields_(fields), methods_(methods), objectMethods_(objectMethods) {}

    // Members of a base class are accepted, so a derived type can reuse the base's describe().
    template <class M, class B>
    TypeBuilder& field(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        M C::*m = member;
        fields_.push_back(FieldInfo{
            name,
            [m](void* self, const Json& j, LoadContext& ctx) {
                FieldCodec<M>::read(static_cast<C*>(self)->*m, j, ctx);
            },
            [m](const void* self) { return FieldCodec<M>::write(static_cast<const C*>(self)->*m); },
            detail::IsHandle<M>::value});
        return *this;
    }
    // A reference the code does without when the data leaves it null.
    template <class M, class B>
    TypeBuilder& optionalField(const char* name, M B::*member) {
        static_assert(detail::IsHandle<M>::value, "only references are optional");
        field(name, member);
        fields_.back().optional = true;
        return *this;
    }

    template <class B>
    TypeBuilder& method(const char* name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, C>);
        if (methods_) (*methods_)[name] = [fn](C& c) { (c.*fn)(); };
        return *this;
    }

    // A method that takes an object: click bindings pass the clicked object.
    template <class B>
    TypeBuilder& method(const char* name, void (B::*fn)(Object&)) {
        static_assert(std::is_base_of_v<B, C>);
        if (objectMethods_) (*objectMethods_)[name] = [fn](C& c, Object& o) { (c.*fn)(o); };
        return *this;
    }

  private:
    std::vector<FieldInfo>& fields_;
    std::map<std::string, Method>* methods_;
    std::map<std::string, ObjectMethod>* objectMethods_;
};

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
        std::map<std::string, typename TypeBuilder<C>::Method> methods;
        std::map<std::string, typename TypeBuilder<C>::ObjectMethod> objectMethods;
        TypeBuilder<C> builder(info.fields, &methods, &objectMethods);
        if constexpr (requires { C::describe(builder); }) C::describe(builder);
        for (auto& [k, fn] : methods)
            // Captured by a new name: clang 14, which builds the fuzzers, cannot capture a binding.
            info.methods[k] = [fn = fn](Component& c) { fn(static_cast<C&>(c)); };
        for (auto& [k, fn] : objectMethods)
            info.objectMethods[k] = [fn = fn](Component& c, Object& o) {
                fn(static_cast<C&>(c), o);
            };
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

// Reads and writes a plain struct through its describe(); codecs that check a whole value after
// reading it use these too.
template <class T>
void readDescribed(T& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) detail::wrongType("an object", j);
    std::vector<FieldInfo> fields;
    TypeBuilder<T> builder(fields);
    T::describe(builder);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == it.key()) f = &fi;
        if (!f) throw FieldError("unknown field \"" + it.key() + "\"");
        try {
            f->read(&v, it.value(), ctx);
        } catch (const FieldError& e) {
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

template <class T>
Json writeDescribed(const T& v) {
    std::vector<FieldInfo> fields;
    TypeBuilder<T> builder(fields);
    T::describe(builder);
    Json j = Json::object();
    for (auto& f : fields) j[f.name] = f.write(&v);
    return j;
}

template <detail::Described T>
requires(!std::is_base_of_v<Component, T>) void FieldCodec<T>::read(T& v, const Json& j,
                                                                    LoadContext& ctx) {
    readDescribed(v, j, ctx);
}

template <detail::Described T>
requires(!std::is_base_of_v<Component, T>) Json FieldCodec<T>::write(const T& v) {
    return writeDescribed(v);
}

}  // namespace engine
