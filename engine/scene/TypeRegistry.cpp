#include "engine/scene/TypeRegistry.h"

#include <cstdio>

#include "engine/scene/JsonFile.h"

namespace engine {

std::string DataProblem::message() const {
    std::string m = file;
    if (!path.empty()) m += ": " + path;
    if (!field.empty()) m += ": " + field;
    return m + ": " + reason;
}

namespace {
std::string joinProblems(const std::vector<DataProblem>& problems) {
    std::string out;
    for (auto& p : problems) {
        if (!out.empty()) out += "\n";
        out += p.message();
    }
    return out;
}
}  // namespace

DataError::DataError(std::vector<DataProblem> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

namespace detail {
std::string shown(const Json& value) {
    return shownJson(value);
}

void wrongType(const char* expected, const Json& got) {
    throw FieldError(std::string("expected ") + expected + ", got " + shown(got));
}
Json writeRef(const Object* o) {
    return o ? Json(o->path()) : Json(nullptr);
}
}  // namespace detail

void FieldCodec<glm::quat>::read(glm::quat& q, const Json& j, LoadContext& ctx) {
    glm::vec3 euler;
    FieldCodec<glm::vec3>::read(euler, j, ctx);
    q = Transform::fromEuler(euler);
}

Json FieldCodec<glm::quat>::write(const glm::quat& q) {
    return FieldCodec<glm::vec3>::write(Transform::toEuler(q));
}

void FieldCodec<Color32>::read(Color32& c, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r, g, b, a = 255;
        const bool ok =
            (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            (s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                           : std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) detail::wrongType("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        c = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
             static_cast<uint8_t>(a)};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        detail::wrongType("a colour [r, g, b, a] of bytes", j);
    uint8_t bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<std::int64_t>() < 0 ||
            j[i].get<std::int64_t>() > 255)
            detail::wrongType("a colour [r, g, b, a] of bytes 0 to 255", j);
        bytes[i] = static_cast<uint8_t>(j[i].get<int>());
    }
    c = {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Json FieldCodec<Color32>::write(const Color32& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

void FieldCodec<Handle<Object>>::read(Handle<Object>& h, const Json& j, LoadContext& ctx) {
    h.reset();
    if (j.is_null()) return;
    if (!j.is_string()) detail::wrongType("an object path or null", j);
    const std::string path = j.get<std::string>();
    Handle<Object>* target = &h;
    ctx.defer([target, path](const LoadContext& c) {
        Object* o = c.resolve(path);
        if (!o) throw FieldError("reference \"" + path + "\" resolves to nothing");
        *target = o;
    });
}

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::addInfo(TypeInfo info) {
    byType_.emplace(info.type, info.name);
    byName_[info.name] = std::move(info);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::infoOf(const Component& component) const {
    auto it = byType_.find(std::type_index(typeid(component)));
    return it == byType_.end() ? nullptr : find(it->second);
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : byName_) out.push_back(k);
    return out;
}

bool TypeRegistry::invoke(Object& object, const std::string& method) const {
    bool any = false;
    std::vector<Component*> comps;
    for (auto& c : object.components()) comps.push_back(c.get());
    for (Component* c : comps) {
        const TypeInfo* info = infoOf(*c);
        if (!info) continue;
        auto it = info->methods.find(method);
        if (it == info->methods.end()) continue;
        it->second(*c);
        any = true;
    }
    return any;
}

}  // namespace engine
