#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace diver {

// Reads the deferred panels of the scene shown, one a frame from its second frame on, so a
// panel that opens later is ready and its opening frame does no reading. The first frame stays
// as light as the scene allows.
class PanelWarmup {
  public:
    using Read = std::function<void(engine::Object&)>;
    void afterFrame(engine::Engine& engine);
    // Called with each root of a scene after its first frame and with each panel read, so what
    // they will show can be prepared too.
    void onRead(Read read) { read_ = std::move(read); }

  private:
    engine::Handle<engine::Object> sceneRoot_;  // the scene the list belongs to, by its first root
    bool collected_ = false;
    std::vector<engine::Handle<engine::Object>> waiting_;
    Read read_;
};

}  // namespace diver
