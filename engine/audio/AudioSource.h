#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipRef.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Plays a clip. The clock is the unscaled frame time, advanced by the AudioSystem after the
// frame's updates, so isPlaying() reads the same headless as with a sound card: a clip of length L
// at pitch p plays for L / p seconds of real time, time scale or not. Without an AudioSystem in the
// engine the clock stands still.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    ClipRef clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; 0 holds the clip where it is
    bool loop = false;
    bool playOnAwake = true;             // plays whenever the source becomes active and enabled
    std::string outputGroup = "Sounds";  // mixer group: "Sounds", "Music", or "" for none

    // From the start of the clip, also when already playing. Without a clip, or while the source
    // is inactive or disabled, nothing plays.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(position_); }
    // The back end's name for the current play; 0 when not playing.
    VoiceId voice() const { return voice_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    friend class AudioSystem;
    // The sources that have ever played and still exist.
    static const std::vector<AudioSource*>& playedSources();
    // Moves the clock on; true when a clip that does not loop has just run out.
    bool advance(double seconds);

    const AudioClip* playingClip_ = nullptr;
    bool playing_ = false;
    bool listed_ = false;
    double position_ = 0.0;
    VoiceId voice_ = 0;
};

}  // namespace engine
