#pragma once

#include "tools/synth/Dsp.h"
#include "tools/synth/Recipe.h"

// The looping sounds: each ends where it starts, filters and modulation included.
namespace synth {

Buffer wind(const Recipe& r);
Buffer poolAmbience(const Recipe& r);
Buffer poolLapping(const Recipe& r);
Buffer underwater(const Recipe& r);
Buffer music(const Recipe& r);

}  // namespace synth
