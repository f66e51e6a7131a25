/*
 * Resolves a clip reference to its clip on first use, and converts the field to and from JSON.
 */
#include "engine/audio/ClipRef.h"

#include <iostream>

#include "engine/audio/AudioClips.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

const AudioClip* ClipRef::get() const {
    // Set before the lookup, so a failing name is reported once and not tried again on later
    // calls.
    if (!looked_) {
        looked_ = true;
        try {
            if (!name_.empty()) clip_ = AudioClips::shared().find(name_);
        } catch (const AudioError& e) {
            // `validate` reads every clip; a file broken since plays nothing.
            std::cerr << e.what() << "\n";
        }
    }
    return clip_;
}

namespace {
void readClipRef(ClipRef& ref, const Json& j, LoadContext&) {
    if (j.is_null()) {
        ref = ClipRef();
        return;
    }
    // An empty string is refused, which leaves null as the one way to write no clip.
    if (!j.is_string() || j.get<std::string>().empty())
        detail::wrongType("a sound clip name or null", j);
    const std::string name = j.get<std::string>();
    try {
        // Checks the name at load time; the clip itself is still fetched by get().
        AudioClips::shared().check(name);
    } catch (const AudioError& e) {
        throw FieldError(e.what());
    }
    ref = ClipRef(name);
}

Json writeClipRef(const ClipRef& ref) {
    return ref.empty() ? Json(nullptr) : Json(ref.name());
}
}  // namespace

const FieldKind& FieldKindOf<ClipRef>::get() {
    return codecKind<readClipRef, writeClipRef>();
}

}  // namespace engine
