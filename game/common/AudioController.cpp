/*
 * Plays each sound through a throwaway object that carries its own AudioSource, so overlapping
 * sounds keep separate pitch and volume. The object's name is the only link between playAudio and
 * isPlaying: no handle is returned.
 */
#include "game/common/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace game {

DIVER_COMPONENT(AudioController);

void AudioController::describe(engine::TypeBuilder<AudioController>& t) {
    t.field("audioMixerGroup", &AudioController::audioMixerGroup)
        .field("woosh1", &AudioController::woosh1)
        .field("woosh2", &AudioController::woosh2)
        .field("bombSplash1", &AudioController::bombSplash1)
        .field("bombSplash2", &AudioController::bombSplash2)
        .field("bloodSplash1", &AudioController::bloodSplash1)
        .field("bloodSplash2", &AudioController::bloodSplash2)
        .field("waterSplash1", &AudioController::waterSplash1)
        .field("waterSplash2", &AudioController::waterSplash2)
        .field("bone1", &AudioController::bone1)
        .field("bone2", &AudioController::bone2)
        .field("buttonDown", &AudioController::buttonDown)
        .field("buttonDown2", &AudioController::buttonDown2)
        .field("blop", &AudioController::blop)
        .field("click1", &AudioController::click1)
        .field("purchase", &AudioController::purchase)
        .field("gift", &AudioController::gift)
        .field("cone", &AudioController::cone)
        .field("jump", &AudioController::jump);
}

void AudioController::playAudio(const std::string& name, const engine::ClipRef& audioClip,
                                float pitch, float volume, float destroyTime) {
    engine::Engine& e = engine();
    engine::Object& sound = e.createObject(name);
    sound.transform().setLocalScale(glm::vec3(1.0f));
    sound.transform().setPosition(glm::vec3(0.0f));
    // With no object tagged "Audio" the sound still plays, but stays unparented, and isPlaying
    // cannot find it.
    if (engine::Object* holder = e.findWithTag("Audio")) sound.setParent(holder, true);
    auto& source = sound.addComponent<engine::AudioSource>();
    // Playback is left to the play() call below, once clip, volume and pitch are set.
    source.playOnAwake = false;
    source.outputGroup = audioMixerGroup;
    source.clip = audioClip;
    source.volume = volume;
    source.pitch = pitch;
    source.play();
    // The removal is scheduled right away, so the caller has nothing to clean up; a clip longer
    // than destroyTime is cut off.
    e.destroy(sound, destroyTime);
}

bool AudioController::isPlaying(const std::string& name) {
    engine::Object* holder = engine::Engine::current().findWithTag("Audio");
    if (!holder) return false;
    // Looks at direct children only. One already destroyed but still listed does not count, so its
    // name reads as free again.
    for (auto& child : holder->children())
        if (child->name() == name && !child->isDestroyed()) return true;
    return false;
}

}  // namespace game
