/*
 * Walks an object tree and collects the strings in its components' registered fields that the
 * caller's test accepts. Each field is first turned into JSON, so one recursive pass over values
 * serves components of different types. An object is read before its children, and a name found
 * twice is returned twice.
 */
#include "engine/render/SpriteNames.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

struct Search {
    const std::function<bool(const std::string&)>& isSprite;
    std::vector<std::string> found;

    // Plain fields and the fields of the structs they hold.
    void value(const Json& v) {
        if (v.is_string()) {
            if (const auto& s = v.get_ref<const std::string&>(); isSprite(s)) found.push_back(s);
        } else if (v.is_object()) {
            // An array takes neither branch, so strings in a list are skipped at any depth.
            for (const Json& each : v) value(each);
        }
    }

    void object(const Object& o) {
        if (o.deferredBuild()) return;
        for (const auto& c : o.components())
            if (const TypeInfo* type = TypeRegistry::instance().infoOf(*c))
                for (const FieldInfo& f : type->fields)
                    if (!f.reference) value(f.write(c.get()));
        for (const auto& ch : o.children()) object(*ch);
    }
};

}  // namespace

std::vector<std::string> spriteNamesIn(const Object& root,
                                       const std::function<bool(const std::string&)>& isSprite) {
    Search search{isSprite, {}};
    search.object(root);
    return search.found;
}

}  // namespace engine
