// `diver validate` reads every sound file whole, since a run reads a clip only when it first plays.
#include <filesystem>

#include "engine/audio/AudioClips.h"
#include "engine/audio/SoundFile.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

const bool audioDataCheckRegistered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        const AudioClips clips(loader.dataDir() + "/sounds");
        for (const std::string& name : clips.available()) {
            const std::string file = clips.pathOf(name);
            for (const std::string& extension : soundExtensions()) {
                const std::string other = clips.directory() + "/" + name + extension;
                if (other != file && std::filesystem::is_regular_file(other))
                    problems.push_back({other, "", "",
                                        "the clip \"" + name + "\" is also " + file +
                                            ", which is the one played; keep one of the two"});
            }
            try {
                readSound(file, name);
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
