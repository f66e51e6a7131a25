#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The frame's raw input: one finger and the back key. Positions are screen pixels, origin at the
// bottom left, y up.
class Input {
  public:
    struct PointerChange {
        bool down = false;
        glm::vec2 position{0.0f};
    };

    void pointerDown(glm::vec2 position);
    void pointerUp(glm::vec2 position);
    void pointerMove(glm::vec2 position) { position_ = position; }
    void pressBack() { backDown_ = true; }

    // What happened since the last frame, in order.
    const std::vector<PointerChange>& pointerChanges() const { return changes_; }
    bool touching() const { return touching_; }
    glm::vec2 pointerPosition() const { return position_; }
    // The back key went down this frame; never while a modal screen blocks it.
    bool backKeyDown() const { return backDown_ && !backBlocked_; }
    // A modal screen shows: nothing below it hears the back key.
    void setBackBlocked(bool blocked) { backBlocked_ = blocked; }

    // Forgets what was pressed, as if no button were held.
    void resetInputAxes();

    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }
    glm::vec2 screenCentre() const { return screenSize_ * 0.5f; }

    void endFrame();

  private:
    std::vector<PointerChange> changes_;
    bool touching_ = false;
    bool backDown_ = false;
    bool backBlocked_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 screenSize_{540.0f, 960.0f};
};

}  // namespace engine
