#pragma once

#include <string>

#include "engine/scene/FieldCodec.h"

namespace engine::animdata {

using engine::readDescribed;
using engine::writeDescribed;

// Shows a value in a message the way the data wrote it.
inline std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace engine::animdata
