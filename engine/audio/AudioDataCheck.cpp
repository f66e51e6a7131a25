// `diver validate` reads every sound file whole, since a run reads a clip only when it first plays.
#include "engine/audio/AudioClips.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

const bool registered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        const AudioClips clips(loader.dataDir() + "/sounds");
        for (const std::string& name : clips.available()) {
            const std::string file = clips.pathOf(name);
            try {
                readWav(file, name);
            } catch (const AudioError& e) {
                // The reader's message starts with the file, which the problem names already.
                std::string reason = e.what();
                if (reason.rfind(file + ": ", 0) == 0) reason.erase(0, file.size() + 2);
                problems.push_back({file, "", "", reason});
            }
        }
    });

}  // namespace

}  // namespace engine
