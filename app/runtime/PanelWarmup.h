#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace diver {

// Reads the deferred panels of the scene shown, one a frame from its second frame on, so a
// panel that opens later is ready and its opening frame does no reading. The first frame stays
// as light as the scene allows.
class PanelWarmup {
  public:
    void afterFrame(engine::Engine& engine);

  private:
    engine::Handle<engine::Object> sceneRoot_;  // the scene the list belongs to, by its first root
    bool collected_ = false;
    std::vector<engine::Handle<engine::Object>> waiting_;
};

}  // namespace diver
