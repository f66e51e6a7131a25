#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a read keeps: the samples, or only the clip's length (every check runs either way).
enum class SoundPart { Samples, LengthOnly };

// The kinds of sound file the game reads, by extension, in the order a clip's name looks for
// them: WAV (PCM or float, any sample size) and Ogg Vorbis for long clips.
const std::vector<std::string>& soundExtensions();

// Reads a sound file through libsndfile into 16-bit samples, mono or stereo. The file's content
// must be the kind its extension names. Throws AudioError that starts with the path.
AudioClip readSound(const std::string& path, std::string name, SoundPart part = SoundPart::Samples);

}  // namespace engine
