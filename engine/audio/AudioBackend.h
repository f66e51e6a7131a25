#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// One play of one source; every play() of a source starts a new voice.
using VoiceId = uint64_t;

struct VoiceParams {
    float gain = 1.0f;   // source volume times its group's gain
    float pitch = 1.0f;  // playback rate
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

// Where the audio system sends the voices it keeps. The system's timeline is the truth: a back end
// only makes (or skips) the sound.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts a voice `offset` seconds into the clip.
    virtual void play(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                      double offset) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    // Cuts the voice off now.
    virtual void stop(VoiceId voice) = 0;
    // The clip has run out on the system's clock; the voice may finish its last samples.
    virtual void release(VoiceId voice) = 0;
    // Once per frame, after the voices were sent.
    virtual void endFrame() {}

    // Voices started and neither stopped nor released.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual size_t voiceCount() const = 0;
};

}  // namespace engine
