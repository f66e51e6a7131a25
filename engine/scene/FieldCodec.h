#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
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

// How a field type reads from and writes to JSON. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
template <class T>
concept Described = requires {
    T::describe;
};
[[noreturn]] void wrongType(const char* expected, const Json& got);
// A value for an error message: cut short, however big or deep the value is.
std::string shown(const Json& value);
Json writeRef(const Object* o);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext&) {
        if (!j.is_boolean()) detail::wrongType("a boolean", j);
        v = j.get<bool>();
    }
    static Json write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& v, const Json& j, LoadContext&) {
        if (!j.is_number_integer()) detail::wrongType("a whole number", j);
        using L = std::numeric_limits<T>;
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max())
                              : j.get<std::int64_t>() >= static_cast<std::int64_t>(L::min()) &&
                                    (!std::is_unsigned_v<T> || j.get<std::int64_t>() >= 0) &&
                                    (sizeof(T) >= sizeof(std::int64_t) ||
                                     j.get<std::int64_t>() <= static_cast<std::int64_t>(L::max()));
        if (!fits) detail::wrongType("a whole number in range", j);
        v = j.get<T>();
    }
    static Json write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& v, const Json& j, LoadContext&) {
        if (!j.is_number()) detail::wrongType("a number", j);
        const double d = j.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            detail::wrongType("a number in range", j);
        v = static_cast<T>(d);
    }
    static Json write(const T& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) detail::wrongType("a string", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) detail::wrongType(arrayName(), j);
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) detail::wrongType(arrayName(), j);
            FieldCodec<float>::read(v[i], j[i], ctx);
        }
    }
    static Json write(const V& v) {
        Json j = Json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
        return j;
    }
    static const char* arrayName() {
        return N == 2   ? "an array of 2 numbers"
               : N == 3 ? "an array of 3 numbers"
                        : "an array of 4 numbers";
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void read(glm::quat& q, const Json& j, LoadContext& ctx);
    static Json write(const glm::quat& q);
};

// Colours are [r, g, b, a] bytes or "#rrggbbaa".
template <>
struct FieldCodec<Color32> {
    static void read(Color32& c, const Json& j, LoadContext&);
    static Json write(const Color32& c);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) detail::wrongType("an array", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::read(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Json write(const std::vector<T>& v) {
        Json j = Json::array();
        for (auto& e : v) j.push_back(FieldCodec<T>::write(e));
        return j;
    }
};

// A reference to an object by path; null for none.
template <>
struct FieldCodec<Handle<Object>> {
    static void read(Handle<Object>& h, const Json& j, LoadContext& ctx);
    static Json write(const Handle<Object>& h) { return detail::writeRef(h.get()); }
};

// A reference to a component by the path of its object; the first component of that type.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Handle<T>> {
    static void read(Handle<T>& h, const Json& j, LoadContext& ctx) {
        h.reset();
        if (j.is_null()) return;
        if (!j.is_string()) detail::wrongType("an object path or null", j);
        const std::string path = j.get<std::string>();
        Handle<T>* target = &h;
        ctx.defer([target, path](const LoadContext& c) {
            Object* o = c.resolve(path);
            if (!o) throw FieldError("reference \"" + path + "\" resolves to nothing");
            T* comp = o->getComponent<T>();
            if (!comp)
                throw FieldError("reference \"" + path + "\" has no component of the asked type");
            *target = comp;
        });
    }
    static Json write(const Handle<T>& h) {
        return detail::writeRef(h.get() ? &h.get()->object() : nullptr);
    }
};

// A plain struct with its own describe() reads as a JSON object of its fields.
template <detail::Described T>
requires(!std::is_base_of_v<Component, T>) struct FieldCodec<T> {
    static void read(T& v, const Json& j, LoadContext& ctx);
    static Json write(const T& v);
};

}  // namespace engine
