#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// Base of the UI components that shape what the finger can hit. Their enable, disable and destroy
// keep the event system's cached hit list current, and tell it when an object it tracks is
// hidden or destroyed, so that a held press ends at once.
class UiComponent : public Component {
  public:
    // What the component is to the hit test, so that it can sort components with one cast.
    enum class Role { Canvas, Layout, Graphic, Mask };
    Role role() const { return role_; }

    // Changes whenever a UI component anywhere is enabled, disabled or destroyed.
    static uint64_t structureVersion() { return version_; }
    // Canvases enabled on active objects now, so a search for them can stop once it has them all.
    static size_t liveCanvases() { return liveCanvases_; }

    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

  protected:
    explicit UiComponent(Role role) : role_(role) {}

  private:
    static inline uint64_t version_ = 0;
    static inline size_t liveCanvases_ = 0;
    Role role_;
};

}  // namespace engine
