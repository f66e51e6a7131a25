#pragma once

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle; data names are the enumerator names.
enum class TextAlignment {
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight,
};

const char* toString(TextAlignment alignment);

// In data an alignment is its enumerator's name.
template <>
struct FieldKindOf<TextAlignment> {
    static const FieldKind& get();
};

// A UTF-8 string drawn in the element's rectangle. Its whole rectangle receives the pointer.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;

    static void describe(TypeBuilder<Text>& t);
};

}  // namespace engine
