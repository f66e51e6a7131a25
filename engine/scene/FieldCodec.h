#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/FieldKind.h"

// The JSON side of the field kinds, for .cpp files: reading and writing one value, and making
// the kind of a type that has a codec of its own.
namespace engine {

namespace detail {
[[noreturn]] void wrongType(const char* expected, const Json& got);
// A value for an error message: cut short, however big or deep the value is.
std::string shown(const Json& value);
void readFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx);
Json writeFields(const std::vector<FieldInfo>& fields, const void* self);

template <class T>
T fieldTypeOf(void (*)(T&, const Json&, LoadContext&));
}  // namespace detail

// Reads and writes one value through the kind of its type.
template <class T>
struct FieldCodec {
    static void read(T& v, const Json& j, LoadContext& ctx) {
        FieldKindOf<T>::get().read(&v, j, ctx);
    }
    static Json write(const T& v) { return FieldKindOf<T>::get().write(&v); }
};

// Reads and writes a plain struct through its describe(); codecs that check a whole value after
// reading it use these too.
template <class T>
void readDescribed(T& v, const Json& j, LoadContext& ctx) {
    detail::readFields(describedFields<T>(), &v, j, ctx);
}

template <class T>
Json writeDescribed(const T& v) {
    return detail::writeFields(describedFields<T>(), &v);
}

// The kind of a type read by `Read(T&, const Json&, LoadContext&)` and written by
// `Write(const T&)`, for the get() of its FieldKindOf.
template <auto Read, auto Write>
const FieldKind& codecKind() {
    using T = decltype(detail::fieldTypeOf(Read));
    class Kind final : public FieldKind {
        void read(void* value, const Json& data, LoadContext& ctx) const override {
            Read(*static_cast<T*>(value), data, ctx);
        }
        Json write(const void* value) const override {
            return Write(*static_cast<const T*>(value));
        }
    };
    static const Kind kind;
    return kind;
}

}  // namespace engine
