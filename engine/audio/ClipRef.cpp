#include "engine/audio/ClipRef.h"

#include "engine/audio/AudioClips.h"

namespace engine {

const AudioClip* ClipRef::get() const {
    if (!looked_) {
        if (!name_.empty()) clip_ = AudioClips::shared().find(name_);
        looked_ = true;
    }
    return clip_;
}

void FieldCodec<ClipRef>::read(ClipRef& ref, const Json& j, LoadContext&) {
    if (j.is_null()) {
        ref = ClipRef();
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty())
        detail::wrongType("a sound clip name or null", j);
    try {
        ref = ClipRef(AudioClips::shared().require(j.get<std::string>()));
    } catch (const AudioError& e) {
        throw FieldError(e.what());
    }
}

Json FieldCodec<ClipRef>::write(const ClipRef& ref) {
    return ref.empty() ? Json(nullptr) : Json(ref.name());
}

}  // namespace engine
