/*
 * Plays voices through a pool of AL sources. play() takes a source from idle_, or makes one, and
 * files it in voices_; stop() returns it to idle_ at once, while release() lets it sound on in
 * draining_ until endFrame() finds it done. Between calls a source sits in just one of the three,
 * so the destructor deletes each once. Buffers are made at a clip's first play and kept until the
 * destructor.
 */
#include "engine/audio/OpenALBackend.h"

#include <algorithm>

namespace engine {

std::unique_ptr<OpenALBackend> OpenALBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
}

OpenALBackend::~OpenALBackend() {
    // AL calls act on the current context, so this one must be current before its sources and
    // buffers are deleted.
    alcMakeContextCurrent(context_);
    std::vector<ALuint> all = idle_;
    all.insert(all.end(), draining_.begin(), draining_.end());
    for (auto& [voice, source] : voices_) all.push_back(source);
    for (ALuint s : all) alSourceStop(s);
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    if (!all.empty()) alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    // The context is let go before it is destroyed, and the device closes last, since
    // alcCloseDevice fails while a context remains.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenALBackend::bufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id); it != buffers_.end()) return it->second;
    // Clears an error left by an earlier call, so the test below sees only what alGenBuffers did.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        // The failure is not stored, so the clip's next play tries again.
        return 0;
    }
    buffers_[clip.id] = buffer;
    return buffer;
}

bool OpenALBackend::takeSource(ALuint& source) {
    if (!idle_.empty()) {
        source = idle_.back();
        idle_.pop_back();
        return true;
    }
    alGetError();
    alGenSources(1, &source);
    // Out of sources: the voice goes on silently.
    if (alGetError() != AL_NO_ERROR) return false;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return true;
}

void OpenALBackend::recycle(ALuint source) {
    // Stopped first, because OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    idle_.push_back(source);
}

void OpenALBackend::apply(ALuint source, const VoiceParams& params) {
    // OpenAL rejects a negative gain or pitch, which would leave the old value in place.
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(params.pitch, 0.0f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenALBackend::play(VoiceId voice, const AudioClip& clip, const VoiceParams& params,
                         double offset) {
    // Without this, a second play under the same id would overwrite the map entry and lose track
    // of the old source.
    stop(voice);
    // A clip read for its length only has no samples; its voice stays untracked, so update, stop
    // and release ignore it.
    if (clip.samples.empty()) return;
    const ALuint buffer = bufferFor(clip);
    ALuint source = 0;
    // The buffer is tested first, so a failed one takes no source out of the pool.
    if (!buffer || !takeSource(source)) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(source, params);
    if (offset > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(source);
    voices_[voice] = source;
}

void OpenALBackend::update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) apply(it->second, params);
}

void OpenALBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    recycle(it->second);
    voices_.erase(it);
}

void OpenALBackend::release(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    draining_.push_back(it->second);
    voices_.erase(it);
}

void OpenALBackend::endFrame() {
    auto done = std::remove_if(draining_.begin(), draining_.end(), [this](ALuint s) {
        // Preset to stopped, so a failed query counts as done.
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        // Appends to idle_ only, so draining_ does not change size while remove_if walks it.
        recycle(s);
        return true;
    });
    draining_.erase(done, draining_.end());
}

size_t OpenALBackend::sourcesSounding() const {
    size_t n = 0;
    auto sounding = [](ALuint s) {
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    };
    for (auto& [voice, source] : voices_) n += sounding(source);
    for (ALuint s : draining_) n += sounding(s);
    return n;
}

std::optional<VoiceParams> OpenALBackend::sourceParams(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    VoiceParams p;
    ALint looping = AL_FALSE;
    alGetSourcef(it->second, AL_GAIN, &p.gain);
    alGetSourcef(it->second, AL_PITCH, &p.pitch);
    alGetSourcei(it->second, AL_LOOPING, &looping);
    p.loop = looping == AL_TRUE;
    return p;
}

AudioBackend* diverOpenAudioBackend() {
    // Gives up ownership, since the entry point returns a raw pointer; openAudioBackend() wraps it
    // again.
    return OpenALBackend::open().release();
}

}  // namespace engine
