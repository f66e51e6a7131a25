/*
 * Finds sound clips by name and reads each at its first request, with samples or for its length
 * only. Clips added in memory, clips read whole and clips read for length sit in separate maps,
 * and require searches them in that order before going to disk. The maps own the clips through
 * pointers, so a clip's address survives both new entries and a change of folder.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/SoundFile.h"
#include "engine/scene/DataRoot.h"

namespace engine {

namespace {

// Clip names are plain words, so a name can never reach outside the sound folder.
bool plainName(const std::string& name) {
    // An empty name is refused, and so are dots and slashes: "../x" fails at its first character.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

void checkName(const std::string& name) {
    if (!plainName(name))
        throw AudioError("sound clip name \"" + name +
                         "\" is not a plain name (letters, digits, _ and -)");
}

}  // namespace

AudioClips::AudioClips(std::string directory) : directory_(std::move(directory)) {}

AudioClips& AudioClips::shared() {
    static AudioClips library(dataRoot() + "/sounds");
    return library;
}

void AudioClips::setDirectory(std::string directory) {
    if (directory == directory_) return;  // keep what is loaded
    directory_ = std::move(directory);
    // Only clips read from files are dropped from lookup; added ones stay. Moving the owning
    // pointer into retired_ leaves the clip itself where it is, so references from require() still
    // hold.
    for (auto* clips : {&loaded_, &lengths_}) {
        for (auto& [name, clip] : *clips) retired_.push_back(std::move(clip));
        clips->clear();
    }
}

std::string AudioClips::pathOf(const std::string& name) const {
    std::error_code ec;
    // The order of soundExtensions() decides when a name has several files. If none exists, the
    // first extension gives the path that check() names.
    for (const std::string& extension : soundExtensions())
        if (std::filesystem::is_regular_file(directory_ + "/" + name + extension, ec))
            return directory_ + "/" + name + extension;
    return directory_ + "/" + name + soundExtensions().front();
}

void AudioClips::check(const std::string& name) const {
    checkName(name);
    const std::string path = pathOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw AudioError("no sound clip \"" + name + "\": " + path + " does not exist");
}

const AudioClip& AudioClips::require(const std::string& name) {
    if (auto it = added_.find(name); it != added_.end()) return *it->second;
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    // A clip known only by its length does not serve once samples are wanted; it is then read
    // again in full, and the earlier one stays in lengths_.
    if (!keepSamples_)
        if (auto it = lengths_.find(name); it != lengths_.end()) return *it->second;
    check(name);
    const SoundPart part = keepSamples_ ? SoundPart::Samples : SoundPart::LengthOnly;
    auto clip = std::make_unique<AudioClip>(readSound(pathOf(name), name, part));
    auto& into = keepSamples_ ? loaded_ : lengths_;
    return *into.emplace(name, std::move(clip)).first->second;
}

const AudioClip* AudioClips::find(const std::string& name) {
    if (!exists(name)) return nullptr;
    return &require(name);
}

bool AudioClips::exists(const std::string& name) const {
    if (added_.count(name) || loaded_.count(name) || lengths_.count(name)) return true;
    if (!plainName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

const AudioClip& AudioClips::add(AudioClip clip) {
    checkName(clip.name);
    if (added_.count(clip.name))
        throw AudioError("sound clip \"" + clip.name + "\" is already added");
    // Copied first, because the clip that holds the name is moved from below.
    const std::string name = clip.name;
    auto& slot = added_[name];
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

std::vector<std::string> AudioClips::available() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty list.
    for (auto& entry : std::filesystem::directory_iterator(directory_, ec))
        if (entry.is_regular_file() &&
            std::count(soundExtensions().begin(), soundExtensions().end(),
                       entry.path().extension().string()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, so it needs the sort: a.ogg and a.wav give "a"
    // once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
