#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound clips by name, each read once from <directory>/<name>.wav or <name>.ogg (SoundFile)
// and kept for the library's lifetime, so pointers to clips stay valid. A run that makes no sound
// reads only their lengths.
class AudioClips {
  public:
    explicit AudioClips(std::string directory);
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;

    // The game's library, data/sounds unless setDirectory says otherwise.
    static AudioClips& shared();

    const std::string& directory() const { return directory_; }
    // Later reads come from the new folder; clips already handed out stay valid.
    void setDirectory(std::string directory);
    // Without samples, clips read from now on keep only their length; a clip already read with
    // its samples serves either way.
    void keepSamples(bool keep) { keepSamples_ = keep; }

    // The clip, read on first use. Throws AudioError naming the clip and the file.
    const AudioClip& require(const std::string& name);
    // nullptr when there is no such file; a file that is there but broken still throws.
    const AudioClip* find(const std::string& name);
    bool exists(const std::string& name) const;
    // Throws AudioError when the name is not a plain name or has no file; reads nothing.
    void check(const std::string& name) const;
    // A clip made in memory, found by its name from now on; a name is added once.
    const AudioClip& add(AudioClip clip);

    std::string pathOf(const std::string& name) const;
    // The names of the sound files in the directory, sorted, each once.
    std::vector<std::string> available() const;

  private:
    std::string directory_;
    std::map<std::string, std::unique_ptr<AudioClip>> loaded_;
    std::map<std::string, std::unique_ptr<AudioClip>> lengths_;  // read without samples
    std::map<std::string, std::unique_ptr<AudioClip>> added_;
    std::vector<std::unique_ptr<AudioClip>> retired_;
    bool keepSamples_ = true;
};

}  // namespace engine
