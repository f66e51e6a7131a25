#pragma once

#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

struct Sound {
    std::string name;
    Buffer samples;  // -1..1 at synth::rate, mono
    bool loop = false;
};

// Every clip the game plays, made from fixed seeds: the same bytes on every run.
std::vector<Sound> makeSounds();

}  // namespace synth
