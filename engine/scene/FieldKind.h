#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/DataError.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Resolves references once every object of a file exists.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // Finds the object a reference path names; nullptr when nothing is there.
    virtual Object* resolve(const std::string& path) const = 0;
    // Runs after the whole file is built (references by path).
    virtual void defer(std::function<void(const LoadContext&)> step) = 0;
};

// How values of one C++ type read from and write to data. Each kind is one object whose JSON
// work is compiled once in a .cpp file (engine/scene/FieldCodec.h makes kinds there), so a header
// that declares fields needs no JSON parser.
class FieldKind {
  public:
    virtual ~FieldKind() = default;
    virtual void read(void* value, const Json& data, LoadContext& ctx) const = 0;
    virtual Json write(const void* value) const = 0;
};

// The kind of T, by get(). A type of data with a codec of its own declares a specialisation here
// and defines get() in its .cpp file.
template <class T>
struct FieldKindOf;

// One stored field of a type: its data name, its kind and where it lies in its object.
struct FieldInfo {
    std::string name;
    const FieldKind* kind = nullptr;
    // The pointer to member, kept as its bytes; `locate` reads them back as its own type.
    void* (*locate)(void* self, const unsigned char* member) = nullptr;
    unsigned char member[2 * sizeof(std::ptrdiff_t)] = {};
    // A reference to one object or component; `validate` reports it left null in a scene unless
    // it is optional, one the code does without.
    bool reference = false;
    bool optional = false;
    // A number field's range, when data may not set any number the type holds.
    bool bounded = false, whole = false;
    double lo = 0, hi = 0;

    void read(void* self, const Json& value, LoadContext& ctx) const {
        if (bounded) checkBounds(value);
        kind->read(locate(self, member), value, ctx);
    }
    // Throws FieldError when value is a number out of the field's range.
    void checkBounds(const Json& value) const;
    Json write(const void* self) const;
};

// The type whose numbers a field of type T holds; a wrapper of a value declares its own.
template <class T>
struct NumbersOf {
    using type = T;
};
// A list's numbers are its elements'.
template <class T>
struct NumbersOf<std::vector<T>> {
    using type = typename NumbersOf<T>::type;
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class C, class M>
void* locateMember(void* self, const unsigned char* member) {
    M C::*m;
    std::memcpy(&m, member, sizeof m);
    return &(static_cast<C*>(self)->*m);
}

template <class T>
concept Bounded = std::is_arithmetic_v<T> || std::is_same_v<T, glm::quat> ||
    std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <class T>
concept Described = requires {
    T::describe;
};
}  // namespace detail

// The fields (and named methods, for animation events and button bindings) of one type.
template <class C>
class TypeBuilder {
  public:
    using Methods = std::map<std::string, std::function<void(Component&)>>;
    using ObjectMethods = std::map<std::string, std::function<void(Component&, Object&)>>;

    explicit TypeBuilder(std::vector<FieldInfo>& fields, Methods* methods = nullptr,
                         ObjectMethods* objectMethods = nullptr)
        : fields_(fields), methods_(methods), objectMethods_(objectMethods) {}

    // Members of a base class are accepted, so a derived type can reuse the base's describe().
    template <class M, class B>
    TypeBuilder& field(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        M C::*m = member;
        FieldInfo f;
        f.name = name;
        f.kind = &FieldKindOf<M>::get();
        f.locate = &detail::locateMember<C, M>;
        static_assert(sizeof m <= sizeof f.member);
        std::memcpy(f.member, &m, sizeof m);
        f.reference = detail::IsHandle<M>::value;
        fields_.push_back(std::move(f));
        return *this;
    }
    // A number field that data may set only from lo to hi; for a vector or rotation, each
    // of its numbers.
    template <class M, class B>
    TypeBuilder& field(const char* name, M B::*member, double lo, double hi) {
        using N = typename NumbersOf<M>::type;
        static_assert(detail::Bounded<N>);
        field(name, member);
        FieldInfo& f = fields_.back();
        f.bounded = true;
        f.whole = std::is_integral_v<N>;
        f.lo = lo;
        f.hi = hi;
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
        if (methods_) (*methods_)[name] = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }

    // A method that takes an object: click bindings pass the clicked object.
    template <class B>
    TypeBuilder& method(const char* name, void (B::*fn)(Object&)) {
        static_assert(std::is_base_of_v<B, C>);
        if (objectMethods_)
            (*objectMethods_)[name] = [fn](Component& c, Object& o) {
                (static_cast<C&>(c).*fn)(o);
            };
        return *this;
    }

  private:
    std::vector<FieldInfo>& fields_;
    Methods* methods_;
    ObjectMethods* objectMethods_;
};

// The fields of a plain struct with its own describe(), declared once per run.
template <class T>
const std::vector<FieldInfo>& describedFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        TypeBuilder<T> builder(out);
        T::describe(builder);
        return out;
    }();
    return fields;
}

namespace detail {
// Declared here, made once for each type in FieldKind.cpp.
template <class T>
const FieldKind& integerKind();
template <class T>
const FieldKind& numberKind();
template <int N>
const FieldKind& vectorKind();
}  // namespace detail

template <>
struct FieldKindOf<bool> {
    static const FieldKind& get();
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldKindOf<T> {
    static const FieldKind& get() { return detail::integerKind<T>(); }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldKindOf<T> {
    static const FieldKind& get() { return detail::numberKind<T>(); }
};

template <>
struct FieldKindOf<std::string> {
    static const FieldKind& get();
};

template <int N>
struct FieldKindOf<glm::vec<N, float, glm::defaultp>> {
    static const FieldKind& get() { return detail::vectorKind<N>(); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldKindOf<glm::quat> {
    static const FieldKind& get();
};

// Colours are [r, g, b, a] bytes or "#rrggbbaa".
template <>
struct FieldKindOf<Color32> {
    static const FieldKind& get();
};

// A reference to an object by path; null for none.
template <>
struct FieldKindOf<Handle<Object>> {
    static const FieldKind& get();
};

// An array of values of one kind.
class ListKind : public FieldKind {
  public:
    explicit ListKind(const FieldKind& element) : element_(element) {}
    void read(void* list, const Json& data, LoadContext& ctx) const override;
    Json write(const void* list) const override;

  private:
    virtual std::size_t size(const void* list) const = 0;
    // Emptied, then n values made as new.
    virtual void renew(void* list, std::size_t n) const = 0;
    virtual void* at(void* list, std::size_t i) const = 0;
    virtual const void* at(const void* list, std::size_t i) const = 0;

    const FieldKind& element_;
};

template <class T>
struct FieldKindOf<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "a list of flags has no element to point at");
    class Kind final : public ListKind {
      public:
        using ListKind::ListKind;

      private:
        using List = std::vector<T>;
        std::size_t size(const void* list) const override {
            return static_cast<const List*>(list)->size();
        }
        void renew(void* list, std::size_t n) const override {
            static_cast<List*>(list)->clear();
            static_cast<List*>(list)->resize(n);
        }
        void* at(void* list, std::size_t i) const override {
            return &(*static_cast<List*>(list))[i];
        }
        const void* at(const void* list, std::size_t i) const override {
            return &(*static_cast<const List*>(list))[i];
        }
    };
    static const FieldKind& get() {
        static const Kind kind(FieldKindOf<T>::get());
        return kind;
    }
};

// A reference to a component by the path of its object; the first component of that type.
class ComponentRefKind : public FieldKind {
  public:
    void read(void* handle, const Json& data, LoadContext& ctx) const override;
    Json write(const void* handle) const override;

  private:
    virtual void reset(void* handle) const = 0;
    // False when the object has no component of the handle's type.
    virtual bool bind(void* handle, Object& target) const = 0;
    virtual const Object* target(const void* handle) const = 0;
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldKindOf<Handle<T>> {
    class Kind final : public ComponentRefKind {
        void reset(void* handle) const override { static_cast<Handle<T>*>(handle)->reset(); }
        bool bind(void* handle, Object& target) const override {
            T* c = target.getComponent<T>();
            if (c) *static_cast<Handle<T>*>(handle) = c;
            return c != nullptr;
        }
        const Object* target(const void* handle) const override {
            T* c = static_cast<const Handle<T>*>(handle)->get();
            return c ? &c->object() : nullptr;
        }
    };
    static const FieldKind& get() {
        static const Kind kind;
        return kind;
    }
};

// A plain struct with its own describe() reads as a JSON object of its fields.
class DescribedKind : public FieldKind {
  public:
    void read(void* value, const Json& data, LoadContext& ctx) const override;
    Json write(const void* value) const override;

  private:
    virtual const std::vector<FieldInfo>& fields() const = 0;
};

template <detail::Described T>
requires(!std::is_base_of_v<Component, T>) struct FieldKindOf<T> {
    class Kind final : public DescribedKind {
        const std::vector<FieldInfo>& fields() const override { return describedFields<T>(); }
    };
    static const FieldKind& get() {
        static const Kind kind;
        return kind;
    }
};

}  // namespace engine
