/*
 * Records which fields the data supplied and reports the ones it left out. GivenKind hands reading
 * and writing to the kind it wraps and adds a flag; until that flag is set, the field writes as
 * null. The validation check relies on this: it writes each listed field of a component and
 * reports the nulls.
 */
#include "game/profile/GivenField.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The flag is set after the inner read, so a read that throws does not mark the field as given.
void GivenKind::read(void* given, const engine::Json& data, engine::LoadContext& ctx) const {
    value_.read(value(given), data, ctx);
    flag(given) = true;
}

engine::Json GivenKind::write(const void* given) const {
    // Only read through.
    void* g = const_cast<void*>(given);
    // Whether a value was given is decided by the flag and not by the value, so a given value that
    // equals the default is still written out.
    return flag(g) ? value_.write(value(g)) : engine::Json();
}

namespace {

struct GivenFields {
    const char* type;
    std::vector<const char*> fields;
};

// The Given fields by component type. The hair list's buy dialog shows no price icon, so its
// AppearanceButton needs no icon sizes.
const GivenFields kGivenFields[] = {
    {"PlayerStats",
     {"redColor", "orangeColor", "yellowColor", "greenColor", "tickSize", "fadedColor",
      "pricePerLevel"}},
    {"HatsButton", {"coinSize", "coinScale", "diamondSize", "diamondScale"}},
    {"OutfitButton", {"coinSize", "coinScale", "diamondSize", "diamondScale"}},
    {"TricksLoader", {"priceColor"}},
};

void checkGivenFields(const engine::Object& root, const std::string& file,
                      std::vector<engine::DataProblem>& out) {
    engine::DataChecks::forEachComponent(
        root,
        [&](const engine::Object& o, const engine::Component& c, const engine::TypeInfo& info) {
            for (const GivenFields& kind : kGivenFields) {
                // The exact type name is compared, so a derived type is checked only if it has its
                // own row in kGivenFields.
                if (info.name != kind.type) continue;
                for (const char* name : kind.fields) {
                    const engine::FieldInfo* f = info.field(name);
                    const std::string field = info.name + "." + name;
                    // A listed name that the type lacks is reported instead of skipped, so a field
                    // renamed without updating the table shows up in validation.
                    if (!f)
                        out.push_back({file, o.path(), field, "the type has no such field"});
                    else if (f->write(&c).is_null())
                        out.push_back({file, o.path(), field, "missing: the data must give it"});
                }
            }
        });
}

// Defined for its side effect: initialising it adds the check to DataChecks.
const bool givenFieldRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, std::vector<engine::DataProblem>& out) {
        engine::DataChecks::forEachTree(
            loader,
            [](const engine::Object& root, const std::string& file, bool,
               std::vector<engine::DataProblem>& found) { checkGivenFields(root, file, found); },
            out);
    });

}  // namespace

}  // namespace game
