/*
 * Keeps the registered component types and formats data problems for DataError. Types are stored
 * by name, and a second map leads from the C++ type to that name, so infoOf takes two lookups.
 */
#include "engine/scene/TypeRegistry.h"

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

// The base is initialised first, so the text is joined before the list is moved away.
DataError::DataError(std::vector<DataProblem> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    // Created on first use, because DIVER_COMPONENT registers during static initialisation.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::addInfo(TypeInfo info) {
    // emplace keeps the first name of a C++ type, while the next line replaces an earlier entry of
    // the same name.
    byType_.emplace(info.type, info.name);
    byName_[info.name] = std::move(info);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::infoOf(const Component& component) const {
    // Matches the exact dynamic type: a class derived from a registered one yields null unless
    // registered itself.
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
    // Works on a copy of the list, since a called method may add components to the object.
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
