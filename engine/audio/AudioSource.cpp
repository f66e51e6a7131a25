/*
 * Keeps the playback state of a sound source on the game's clock. play() takes a new voice number
 * and lists the source for playedSources(); advance() moves the position on and calls stop() at
 * the clip's end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
// Counts from 1, which leaves 0 to mean "no voice".
VoiceId nextVoice() {
    static VoiceId counter = 0;
    return ++counter;
}
// A clip counts as finished this close to its end, so whole frames of 1/60 s add up to it.
constexpr double endSlack = 1e-6;
}  // namespace

DIVER_COMPONENT(AudioSource);

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume, 0, 1)
        .field("pitch", &AudioSource::pitch, 0.01, 10)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("outputGroup", &AudioSource::outputGroup);
}

AudioSource::~AudioSource() {
    // The registry holds plain pointers, so a listed source must take itself out before it is
    // gone.
    if (!listed_) return;
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<AudioSource*>& AudioSource::playedSources() {
    return registry();
}

void AudioSource::play() {
    // Ends the previous voice first, so a source that is inactive or has no clip is left stopped.
    stop();
    if (!isActiveAndEnabled()) return;
    playingClip_ = clip.get();
    if (!playingClip_) return;
    if (!listed_) {
        registry().push_back(this);
        listed_ = true;
    }
    playing_ = true;
    voice_ = nextVoice();
}

void AudioSource::stop() {
    // The voice must be reported before it is cleared below.
    if (voice_) {
        Engine* e = object().engine();
        if (AudioSystem* audio = e ? e->system<AudioSystem>() : nullptr)
            audio->voiceStopped(voice_);
    }
    playing_ = false;
    position_ = 0.0;
    voice_ = 0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

bool AudioSource::advance(double seconds) {
    if (!playing_) return false;
    const double length = playingClip_->length();
    // A negative pitch holds the position still.
    position_ += seconds * std::max(pitch, 0.0f);
    if (loop) {
        // Keeps the overshoot: 2.2 s into a 2 s clip becomes 0.2 s.
        if (length > 0.0) position_ = std::fmod(position_, length);
        return false;
    }
    if (position_ < length - endSlack) return false;
    stop();
    return true;
}

}  // namespace engine
