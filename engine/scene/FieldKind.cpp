/*
 * Converts JSON values to typed C++ values and back, one pair of read and write functions for each
 * type. codecKind wraps a pair in a shared FieldKind, which works on void pointers so that structs
 * and lists can hold values of differing types. A failed read throws a FieldError holding only a
 * reason, and readFields and ListKind::read put the key or index in front as it passes out through
 * them. References are not filled at once: they queue a step on the LoadContext, so the memory
 * being read into must stay in place until that step has run.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"

namespace engine {

namespace detail {
std::string shown(const Json& value) {
    return shownJson(value);
}

void wrongType(const char* expected, const Json& got) {
    throw FieldError(std::string("expected ") + expected + ", got " + shown(got));
}

// Goes by the keys in the JSON, not by the fields, so a field the JSON leaves out keeps the value
// it had. An unknown key is an error, which catches misspelt names.
void readFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) wrongType("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == it.key()) f = &fi;
        if (!f) throw FieldError("unknown field \"" + it.key() + "\"");
        try {
            f->read(self, it.value(), ctx);
        } catch (const FieldError& e) {
            // Each level adds its own prefix, so a bad number in a nested list reads like "points:
            // [2]: x: expected a number, got ...".
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

Json writeFields(const std::vector<FieldInfo>& fields, const void* self) {
    // Starts as an object so that a struct without fields writes {} and not null, which readFields
    // would refuse.
    Json j = Json::object();
    for (auto& f : fields) j[f.name] = f.write(self);
    return j;
}

namespace {
// Gives the two forms readRef accepts: a path, or null for an empty handle.
Json writeRef(const Object* o) {
    return o ? Json(o->path()) : Json(nullptr);
}

void readBool(bool& v, const Json& j, LoadContext&) {
    if (!j.is_boolean()) wrongType("a boolean", j);
    v = j.get<bool>();
}
Json writeBool(const bool& v) {
    return v;
}

template <class T>
void readInteger(T& v, const Json& j, LoadContext&) {
    // Goes by how the number is stored, so 3.0 is refused even though its value is whole.
    if (!j.is_number_integer()) wrongType("a whole number", j);
    using L = std::numeric_limits<T>;
    // Values stored unsigned are compared as 64-bit unsigned, the rest as signed, so no comparison
    // wraps. For unsigned char, 255 fits, 256 fails the first branch and -1 fails the >= 0 test.
    // The sizeof test skips the upper bound for 64-bit types: any int64 is within it, and the
    // maximum of an unsigned one would turn into -1 in the cast.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max())
                          : j.get<std::int64_t>() >= static_cast<std::int64_t>(L::min()) &&
                                (!std::is_unsigned_v<T> || j.get<std::int64_t>() >= 0) &&
                                (sizeof(T) >= sizeof(std::int64_t) ||
                                 j.get<std::int64_t>() <= static_cast<std::int64_t>(L::max()));
    if (!fits) wrongType("a whole number in range", j);
    v = j.get<T>();
}
template <class T>
Json writeInteger(const T& v) {
    return v;
}

template <class T>
void readNumber(T& v, const Json& j, LoadContext&) {
    if (!j.is_number()) wrongType("a number", j);
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // infinity. For a float, 1e39 is refused here, before the cast that could not represent it.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
        wrongType("a number in range", j);
    v = static_cast<T>(d);
}
template <class T>
Json writeNumber(const T& v) {
    return v;
}

void readString(std::string& v, const Json& j, LoadContext&) {
    if (!j.is_string()) wrongType("a string", j);
    v = j.get<std::string>();
}
Json writeString(const std::string& v) {
    return v;
}

template <int N>
const char* vectorName() {
    return N == 2   ? "an array of 2 numbers"
           : N == 3 ? "an array of 3 numbers"
                    : "an array of 4 numbers";
}
template <int N>
void readVector(glm::vec<N, float, glm::defaultp>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) wrongType(vectorName<N>(), j);
    for (int i = 0; i < N; ++i) {
        // Tested here first so that the message names the whole array expected, not just "a
        // number". Elements before a bad one have already been stored by then.
        if (!j[i].is_number()) wrongType(vectorName<N>(), j);
        readNumber(v[i], j[i], ctx);
    }
}
template <int N>
Json writeVector(const glm::vec<N, float, glm::defaultp>& v) {
    Json j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
    return j;
}

// The file holds Euler angles, the field a quaternion. The angles themselves are not kept, so
// writing may give a different triple for the same rotation.
void readRotation(glm::quat& q, const Json& j, LoadContext& ctx) {
    glm::vec3 euler;
    readVector<3>(euler, j, ctx);
    q = Transform::fromEuler(euler);
}
Json writeRotation(const glm::quat& q) {
    return writeVector<3>(Transform::toEuler(q));
}

void readColor(Color32& c, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r, g, b, a = 255;
        // The length is tested because sscanf ignores whatever follows its last match. "#34aae6"
        // gives 52, 170, 230 and leaves alpha at its preset 255; the nine-character form must
        // supply all four.
        const bool ok =
            (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            (s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                           : std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) wrongType("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        c = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
             static_cast<uint8_t>(a)};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        wrongType("a colour [r, g, b, a] of bytes", j);
    // Preset to 255 so that a three-element array comes out opaque.
    uint8_t bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<std::int64_t>() < 0 ||
            j[i].get<std::int64_t>() > 255)
            wrongType("a colour [r, g, b, a] of bytes 0 to 255", j);
        bytes[i] = static_cast<uint8_t>(j[i].get<int>());
    }
    c = {bytes[0], bytes[1], bytes[2], bytes[3]};
}
// Writes four numbers whichever form was read, so "#34aae6" comes back as [52, 170, 230, 255].
Json writeColor(const Color32& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Both kinds of reference: null, or a path resolved once the whole file is built.
template <class Bind>
void readRef(const Json& j, LoadContext& ctx, Bind bind) {
    // Null queues nothing, so callers must empty their handle first; otherwise it would keep its
    // old target.
    if (j.is_null()) return;
    if (!j.is_string()) wrongType("an object path or null", j);
    const std::string path = j.get<std::string>();
    // The path may name an object that is not built yet, so the lookup waits. bind and path are
    // captured by value because this call has returned when the step runs.
    ctx.defer([bind, path](const LoadContext& c) {
        Object* o = c.resolve(path);
        if (!o) throw FieldError("reference \"" + path + "\" resolves to nothing");
        bind(*o, path);
    });
}

void readObjectRef(Handle<Object>& h, const Json& j, LoadContext& ctx) {
    h.reset();
    // The step keeps this address, so the handle must neither move nor be destroyed before it
    // runs.
    Handle<Object>* target = &h;
    readRef(j, ctx, [target](Object& o, const std::string&) { *target = &o; });
}
Json writeObjectRef(const Handle<Object>& h) {
    return writeRef(h.get());
}
}  // namespace

template <class T>
const FieldKind& integerKind() {
    return codecKind<readInteger<T>, writeInteger<T>>();
}
// The template's body is visible only in this file, so each type used elsewhere needs an
// instantiation here. Listing the built-in types covers the fixed-width aliases too, whichever of
// long and long long a platform uses for int64_t.
template const FieldKind& integerKind<char>();
template const FieldKind& integerKind<signed char>();
template const FieldKind& integerKind<unsigned char>();
template const FieldKind& integerKind<short>();
template const FieldKind& integerKind<unsigned short>();
template const FieldKind& integerKind<int>();
template const FieldKind& integerKind<unsigned>();
template const FieldKind& integerKind<long>();
template const FieldKind& integerKind<unsigned long>();
template const FieldKind& integerKind<long long>();
template const FieldKind& integerKind<unsigned long long>();

template <class T>
const FieldKind& numberKind() {
    return codecKind<readNumber<T>, writeNumber<T>>();
}
template const FieldKind& numberKind<float>();
template const FieldKind& numberKind<double>();

template <int N>
const FieldKind& vectorKind() {
    return codecKind<readVector<N>, writeVector<N>>();
}
template const FieldKind& vectorKind<2>();
template const FieldKind& vectorKind<3>();
template const FieldKind& vectorKind<4>();
}  // namespace detail

// Each get() returns the same object every time, since codecKind holds one static kind for each
// pair of functions.
const FieldKind& FieldKindOf<bool>::get() {
    return codecKind<detail::readBool, detail::writeBool>();
}
const FieldKind& FieldKindOf<std::string>::get() {
    return codecKind<detail::readString, detail::writeString>();
}
const FieldKind& FieldKindOf<glm::quat>::get() {
    return codecKind<detail::readRotation, detail::writeRotation>();
}
const FieldKind& FieldKindOf<Color32>::get() {
    return codecKind<detail::readColor, detail::writeColor>();
}
const FieldKind& FieldKindOf<Handle<Object>>::get() {
    return codecKind<detail::readObjectRef, detail::writeObjectRef>();
}

// Looks at the JSON value, not the stored field, and turns the reason numbersProblem returns, if
// there is one, into a FieldError.
void FieldInfo::checkBounds(const Json& value) const {
    if (auto why = numbersProblem(value, NumberRange{lo, hi, whole})) throw FieldError(*why);
}

Json FieldInfo::write(const void* self) const {
    // Only read through: the field is located as a writable one.
    return kind->write(locate(const_cast<void*>(self), member));
}

void ListKind::read(void* list, const Json& j, LoadContext& ctx) const {
    if (!j.is_array()) detail::wrongType("an array", j);
    // The list gets its full length before any element is read. Reference elements queue steps
    // that hold their address, and growing the list one by one could move them.
    renew(list, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            element_.read(at(list, i), j[i], ctx);
        } catch (const FieldError& e) {
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

Json ListKind::write(const void* list) const {
    // Starts as an array so that an empty list writes [], which read accepts, and not null.
    Json j = Json::array();
    const size_t n = size(list);
    for (size_t i = 0; i < n; ++i) j.push_back(element_.write(at(list, i)));
    return j;
}

void ComponentRefKind::read(void* handle, const Json& j, LoadContext& ctx) const {
    reset(handle);
    detail::readRef(j, ctx, [this, handle](Object& o, const std::string& path) {
        // bind returns false when the object exists but lacks the component, which gets its own
        // message, distinct from a path that resolves to nothing.
        if (!bind(handle, o))
            throw FieldError("reference \"" + path + "\" has no component of the asked type");
    });
}

Json ComponentRefKind::write(const void* handle) const {
    return detail::writeRef(target(handle));
}

void DescribedKind::read(void* value, const Json& j, LoadContext& ctx) const {
    detail::readFields(fields(), value, j, ctx);
}

Json DescribedKind::write(const void* value) const {
    return detail::writeFields(fields(), value);
}

}  // namespace engine
