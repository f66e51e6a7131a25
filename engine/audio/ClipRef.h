#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldKind.h"

namespace engine {

// A clip field: the clip's name, looked up in AudioClips::shared() on first use, so code may name
// clips without reading any file. A clip given directly is used as it is.
class ClipRef {
  public:
    ClipRef() = default;
    explicit ClipRef(std::string name) : name_(std::move(name)) {}
    // The caller keeps the clip alive.
    explicit ClipRef(const AudioClip& clip) : name_(clip.name), clip_(&clip), looked_(true) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty() && !clip_; }
    // nullptr when no clip is named or the name has no file (or a broken one, reported on stderr).
    const AudioClip* get() const;

  private:
    std::string name_;
    mutable const AudioClip* clip_ = nullptr;
    mutable bool looked_ = false;
};

// In data a clip is its name, or null for none. A missing sound file is an error of the field that
// names it; the file itself is read when the clip first plays (`validate` reads every one).
template <>
struct FieldKindOf<ClipRef> {
    static const FieldKind& get();
};

}  // namespace engine
