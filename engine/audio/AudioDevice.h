#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// OpenAL, through its module, when the default device opens; else the silent back end (it says
// so on stderr).
std::unique_ptr<AudioBackend> openAudioBackend();

}  // namespace engine
