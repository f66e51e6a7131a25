/*
 * Keeps one map entry per playing voice: play writes or replaces it, update changes its parameters
 * but leaves an unknown voice alone, and stop and release erase it.
 */
#include "engine/audio/SilentBackend.h"

namespace engine {

void SilentBackend::play(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                         double offset) {
    voices_[voice] = Voice{clip.name, params, offset};
}

void SilentBackend::update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

const SilentBackend::Voice* SilentBackend::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
