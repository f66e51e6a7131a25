/*
 * Collects the frame's pointer changes in order beside the latest touch state; endFrame drops the
 * changes and the back key but leaves touch and position standing.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::pointerDown(glm::vec2 position) {
    changes_.push_back({true, position});
    touching_ = true;
    position_ = position;
}

void Input::pointerUp(glm::vec2 position) {
    changes_.push_back({false, position});
    touching_ = false;
    position_ = position;
}

void Input::resetInputAxes() {
    backDown_ = false;
}

void Input::endFrame() {
    changes_.clear();
    backDown_ = false;
}

}  // namespace engine
