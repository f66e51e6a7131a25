/*
 * Gives the interface its sounds: each function gets an AudioController from playerOf and passes
 * one of its clips to playAudio with a fixed volume and lifetime. The random click only draws a
 * pitch and goes through playClick.
 */
#include "game/common/InterfaceSounds.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/common/AudioController.h"
#include "game/common/SceneLookup.h"

namespace game {

namespace {
// The scene's sound object is the one tagged "Audio"; a button without its own link uses it.
AudioController& playerOf(const engine::Handle<engine::Object>& audioOBJ) {
    // A link that is set wins; the tag is searched only when it is not.
    engine::Object* holder =
        audioOBJ ? audioOBJ.get() : engine::Engine::current().findWithTag("Audio");
    if (!holder)
        throw std::runtime_error(
            "a sound is played, but audioOBJ is not set and no object is tagged \"Audio\"");
    return needComponent<AudioController>(*holder);
}
}  // namespace

void playClick(const engine::Handle<engine::Object>& audioOBJ, float pitch) {
    AudioController& audio = playerOf(audioOBJ);
    audio.playAudio("ButtonDown", audio.click1, pitch, 0.7f, 0.3f);
}

void playRandomClick(const engine::Handle<engine::Object>& audioOBJ, float low, float high) {
    playClick(audioOBJ, engine::random().range(low, high));
}

// One clip serves both directions; only the pitch tells on from off.
void playSwitchSound(const engine::Handle<engine::Object>& audioOBJ, bool on) {
    AudioController& audio = playerOf(audioOBJ);
    audio.playAudio("ButtonDown", audio.buttonDown, on ? 1.5f : 1.0f, 0.7f, 0.3f);
}

void playPurchaseSound(const engine::Handle<engine::Object>& audioOBJ) {
    AudioController& audio = playerOf(audioOBJ);
    audio.playAudio("Purchase", audio.purchase, 1.0f, 0.7f, 2.0f);
}

// Shares the name "ButtonDown" with the clicks, so isPlaying("ButtonDown") cannot tell them apart.
void playGiftSound(const engine::Handle<engine::Object>& audioOBJ) {
    AudioController& audio = playerOf(audioOBJ);
    audio.playAudio("ButtonDown", audio.gift, 1.0f, 0.2f, 0.7f);
}

}  // namespace game
