/*
 * Describes Text's data fields and supplies the codec that stores an alignment as its name.
 * toString is the single source of those names: writing calls it directly, and reading compares
 * the input with its result for each entry of kAlignments.
 */
#include "engine/ui/Text.h"

#include "engine/scene/FieldCodec.h"

namespace engine {

DIVER_COMPONENT(Text);

namespace {
// An enumerator left out of this list could still be written but not read back, and the error
// message would not offer it.
constexpr TextAlignment kAlignments[] = {
    TextAlignment::UpperLeft,  TextAlignment::UpperCentre,  TextAlignment::UpperRight,
    TextAlignment::MiddleLeft, TextAlignment::MiddleCentre, TextAlignment::MiddleRight,
    TextAlignment::LowerLeft,  TextAlignment::LowerCentre,  TextAlignment::LowerRight,
};
}  // namespace

const char* toString(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
            return "UpperLeft";
        case TextAlignment::UpperCentre:
            return "UpperCentre";
        case TextAlignment::UpperRight:
            return "UpperRight";
        case TextAlignment::MiddleLeft:
            return "MiddleLeft";
        case TextAlignment::MiddleCentre:
            return "MiddleCentre";
        case TextAlignment::MiddleRight:
            return "MiddleRight";
        case TextAlignment::LowerLeft:
            return "LowerLeft";
        case TextAlignment::LowerCentre:
            return "LowerCentre";
        case TextAlignment::LowerRight:
            return "LowerRight";
    }
    // Reached only by a value that is none of the enumerators; readAlignment does not accept "?"
    // as a name.
    return "?";
}

namespace {
void readAlignment(TextAlignment& v, const Json& j, LoadContext&) {
    if (!j.is_string()) detail::wrongType("an alignment name", j);
    const std::string name = j.get<std::string>();
    // The comparison is exact, including case: "UpperCentre" matches the second entry,
    // "uppercentre" none. The value is assigned only on a match, so an unknown name leaves it as
    // it was.
    for (TextAlignment a : kAlignments)
        if (name == toString(a)) {
            v = a;
            return;
        }
    std::string known;
    for (TextAlignment a : kAlignments)
        known += (known.empty() ? "" : ", ") + std::string(toString(a));
    throw FieldError("unknown alignment \"" + name + "\" (one of " + known + ")");
}

Json writeAlignment(const TextAlignment& v) {
    return toString(v);
}
}  // namespace

const FieldKind& FieldKindOf<TextAlignment>::get() {
    return codecKind<readAlignment, writeAlignment>();
}

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("fontSize", &Text::fontSize, 1, 1000)
        .field("alignment", &Text::alignment);
}

}  // namespace engine
