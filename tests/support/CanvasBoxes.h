#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace test {

// An object's rectangle in canvas units, origin at the bottom left of the screen.
struct Box {
    glm::vec2 min, max;
    bool overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool inside(const Box& o) const {
        return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y;
    }
};

inline Box boxOf(const engine::Object& o) {
    const auto corners = o.getComponent<engine::RectTransform>()->worldCorners();
    Box b{corners[0], corners[0]};
    for (glm::vec2 c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

// The portrait shapes the canvases must hold at: 9:16, a tall phone (about 9:19.5) and 9:21.
inline auto portraitShapes() {
    return testing::Values(glm::vec2(540, 960), glm::vec2(444, 960), glm::vec2(411, 960));
}
inline std::string shapeName(const testing::TestParamInfo<glm::vec2>& shape) {
    return std::to_string(int(shape.param.x)) + "x" + std::to_string(int(shape.param.y));
}

}  // namespace test
