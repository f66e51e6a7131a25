/*
 * Once a frame, compares the playing sources with what the back end was last told and sends it the
 * differences. run() looks each voice up in sent_: an unknown voice is played, a changed one
 * updated, a finished one released. Voices still in sent_ after the loop are stopped. Survivors
 * gather in next_, which becomes sent_ for the following frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AudioSystem>() : nullptr;
}

// Volume is clamped before the group gain scales it: 1.5 in a group at 0.5 gives 0.5, not 0.75.
VoiceParams AudioSystem::paramsOf(const AudioSource& source) const {
    float group = 1.0f;
    try {
        group = mixer_.groupGain(source.outputGroup);
    } catch (const std::invalid_argument&) {
        throw std::runtime_error(source.object().path() + ": AudioSource.outputGroup: \"" +
                                 source.outputGroup +
                                 "\" is not a mixer group (\"Sounds\", \"Music\" or \"\")");
    }
    return {std::clamp(source.volume, 0.0f, 1.0f) * group, source.pitch, source.loop};
}

// Binary search, so sent_ must stay sorted by voice.
AudioSystem::Sent::iterator AudioSystem::sentTo(VoiceId voice) {
    auto it = std::lower_bound(sent_.begin(), sent_.end(), voice,
                               [](const auto& sent, VoiceId v) { return sent.first < v; });
    return it != sent_.end() && it->first == voice ? it : sent_.end();
}

// A voice started and stopped between two Draw phases was never sent, so the back end hears
// nothing of it.
void AudioSystem::voiceStopped(VoiceId voice) {
    auto it = sentTo(voice);
    if (it == sent_.end()) return;
    sent_.erase(it);
    backend_->stop(voice);
}

void AudioSystem::run(Phase phase, Engine& engine) {
    if (phase != Phase::Draw) return;
    const double dt = engine.time().unscaledDeltaTime;
    next_.clear();
    for (AudioSource* source : AudioSource::playedSources()) {
        // The list of played sources is shared by all engines.
        if (!source->playing_ || source->object().engine() != &engine) continue;
        const VoiceId voice = source->voice_;
        const VoiceParams now = paramsOf(*source);
        auto it = sentTo(voice);
        if (it == sent_.end()) {
            // The offset is the position before this frame's advance.
            backend_->play(voice, *source->playingClip_, now, source->position_);
        } else if (!(it->second == now)) {
            backend_->update(voice, now);
        }
        // Out of the sent list first, so a clip running out is released, not cut off.
        if (it != sent_.end()) sent_.erase(it);
        if (source->advance(dt)) {
            backend_->release(voice);
        } else {
            next_.emplace_back(voice, now);
        }
    }
    // Voices whose source went without saying so.
    for (auto& [voice, params] : sent_) backend_->stop(voice);
    // Sources come in list order, but sentTo() needs voice order.
    std::sort(next_.begin(), next_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    sent_.swap(next_);
    backend_->endFrame();
}

}  // namespace engine
