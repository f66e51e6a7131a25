#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

struct Sound {
    std::string name;
    Buffer samples;  // -1..1 at synth::rate, mono
    bool loop = false;
};

// Every clip of the sound table (read from `file`), made from fixed seeds: the same bytes on every
// run. A bad recipe throws an error naming the file, the field and its value.
std::vector<Sound> makeSounds(const nlohmann::json& table, const std::string& file);

}  // namespace synth
