#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps the voices as a sound card would play them, without making a sound: headless runs, tests,
// and machines without an audio device.
class SilentBackend : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        VoiceParams params;
        double offset = 0.0;
    };

    const char* name() const override { return "silent"; }
    void play(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
              double offset) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void release(VoiceId voice) override { voices_.erase(voice); }
    bool isPlaying(VoiceId voice) const override { return voices_.count(voice) != 0; }
    size_t voiceCount() const override { return voices_.size(); }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // nullptr when the voice is not playing.
    const Voice* find(VoiceId voice) const;

  private:
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
