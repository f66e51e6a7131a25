/*
 * Opens the audio output through its module and falls back to a silent back end, so the caller
 * gets a usable object either way.
 */
#include "engine/audio/AudioDevice.h"

#include <iostream>
#include <string>

#include "engine/audio/OpenALBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/LoadableModule.h"

namespace engine {

std::unique_ptr<AudioBackend> openAudioBackend() {
    const std::string path = modulePath(OpenALBackend::moduleFile);
    std::string why;
    using Open = AudioBackend* (*)();
    if (auto open = reinterpret_cast<Open>(moduleEntry(path, "diverOpenAudioBackend", why))) {
        // The module hands over a raw pointer that is owned from here on; null means the module
        // loaded but no device opened.
        if (AudioBackend* al = open()) return std::unique_ptr<AudioBackend>(al);
        std::cerr << "audio: no output device could be opened; the game plays silently\n";
    } else {
        std::cerr << "audio: the module \"" << path << "\" did not load (" << why
                  << "); the game plays silently\n";
    }
    return std::make_unique<SilentBackend>();
}

}  // namespace engine
