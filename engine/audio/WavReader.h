#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a read keeps: the samples, or only the clip's length (every check runs either way).
enum class WavPart { Samples, LengthOnly };

// Our own WAV reader: 16-bit PCM, mono or stereo, nothing else. Throws AudioError naming `file`
// and what is wrong with it.
AudioClip parseWav(const std::vector<uint8_t>& bytes, const std::string& file, std::string name,
                   WavPart part = WavPart::Samples);
AudioClip readWav(const std::string& path, std::string name, WavPart part = WavPart::Samples);

}  // namespace engine
