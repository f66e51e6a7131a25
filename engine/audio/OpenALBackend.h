#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through OpenAL Soft on the default output device: one AL source per voice, one buffer per
// clip. Sources are relative to the fixed listener, so nothing is positional.
class OpenALBackend : public AudioBackend {
  public:
    // It lives in a module beside the executable, loaded when a window opens the sound, so a
    // headless run maps none of OpenAL's libraries.
    static constexpr const char* moduleFile = "diver_openal.so";

    // nullptr when no device or context can be opened.
    static std::unique_ptr<OpenALBackend> open();
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* name() const override { return "openal"; }
    void play(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
              double offset) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void release(VoiceId voice) override;
    void endFrame() override;
    bool isPlaying(VoiceId voice) const override { return voices_.count(voice) != 0; }
    size_t voiceCount() const override { return voices_.size(); }

    // AL sources still sounding: the tracked voices and the released ones not yet done.
    size_t sourcesSounding() const;
    // What the voice's AL source holds, read back from OpenAL; empty for an untracked voice.
    std::optional<VoiceParams> sourceParams(VoiceId voice) const;

  private:
    OpenALBackend(ALCdevice* device, ALCcontext* context);
    ALuint bufferFor(const AudioClip& clip);
    bool takeSource(ALuint& source);
    void recycle(ALuint source);
    void apply(ALuint source, const VoiceParams& params);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<uint64_t, ALuint> buffers_;  // by clip id
    std::map<VoiceId, ALuint> voices_;
    std::vector<ALuint> draining_;
    std::vector<ALuint> idle_;
};

// The module's entry point: OpenAL on the default device, or null when none opens.
extern "C" __attribute__((visibility("default"))) AudioBackend* diverOpenAudioBackend();

}  // namespace engine
