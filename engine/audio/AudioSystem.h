#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

// Moves every playing source of its engine on by the unscaled frame time, after the frame's
// updates (Phase::Draw), and sends the voices to the back end. Owns the run's mixer.
class AudioSystem : public System {
  public:
    // Without a back end the system keeps time silently.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

    void run(Phase phase, Engine& engine) override;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioBackend& backend() { return *backend_; }

    // The system of the current engine; nullptr when none is installed.
    static AudioSystem* current();

  private:
    friend class AudioSource;
    // A source stopped, was switched off or is going: its voice is cut off at once.
    void voiceStopped(VoiceId voice);
    VoiceParams paramsOf(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    // What the back end was last told, by voice; and the next frame's list, kept so that a frame
    // allocates nothing.
    using Sent = std::vector<std::pair<VoiceId, VoiceParams>>;
    Sent::iterator sentTo(VoiceId voice);
    Sent sent_, next_;
};

}  // namespace engine
