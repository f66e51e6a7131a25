#include "engine/render/PortraitFrame.h"

#include <algorithm>

namespace engine {

PortraitFrame PortraitFrame::of(glm::ivec2 surface) {
    PortraitFrame f;
    f.size = glm::max(surface, glm::ivec2(0));
    // Wider than 9:16 (x * 16 > y * 9): the frame takes the full height.
    if (static_cast<long long>(f.size.x) * 16 > static_cast<long long>(f.size.y) * 9) {
        f.size.x = std::max(1, static_cast<int>(static_cast<long long>(f.size.y) * 9 / 16));
        f.origin.x = (surface.x - f.size.x) / 2;
    }
    return f;
}

}  // namespace engine
