#pragma once

#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace engine::animdata {

// Reads a struct through its describe(), so a codec can check the whole value afterwards.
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

// Shows a value in a message the way the data wrote it.
inline std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace engine::animdata
