#pragma once

#include <string>

#include "engine/audio/ClipRef.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The one-shot sound player of a scene, on the object tagged "Audio". Each sound plays on its own
// temporary object named after it, so a caller can test whether a sound of that name still plays
// by looking for a child of that name.
class AudioController : public engine::Component {
  public:
    std::string audioMixerGroup = "Sounds";
    engine::ClipRef woosh1, woosh2;
    engine::ClipRef bombSplash1, bombSplash2;
    engine::ClipRef bloodSplash1, bloodSplash2;
    engine::ClipRef waterSplash1, waterSplash2;
    engine::ClipRef bone1, bone2;
    engine::ClipRef buttonDown, buttonDown2;
    engine::ClipRef blop, click1, purchase, gift, cone, jump;

    static void describe(engine::TypeBuilder<AudioController>& t);

    // Plays the clip once on a new object `name` under the object tagged "Audio", removed after
    // destroyTime seconds whatever the clip's length. A missing clip still makes the object.
    void playAudio(const std::string& name, const engine::ClipRef& audioClip, float pitch,
                   float volume, float destroyTime);

    // True while the object tagged "Audio" has a child of that name.
    static bool isPlaying(const std::string& name);
};

}  // namespace game
