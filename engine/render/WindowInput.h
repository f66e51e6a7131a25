#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/render/PortraitFrame.h"

namespace engine {

class Engine;

// Turns a window's SDL events into the engine's input: the left mouse button or one finger is
// the finger (window points converted to the pixels of the game's portrait frame in the drawing
// surface, origin bottom left, y up),
// Escape and the phone's back key are the back key, and losing or regaining the window's focus
// (or the app going to the background and back) pauses and resumes the app.
class WindowInput {
  public:
    // The window's size in points and its drawing surface in pixels (they differ on high
    // density screens).
    void setSizes(glm::vec2 windowPoints, glm::vec2 drawablePixels);
    // Returns false when the event asks to close the window.
    bool handle(const SDL_Event& event, Engine& engine);

    glm::vec2 toScreen(float windowX, float windowY) const;
    // The game's frame in the drawing surface: the engine's screen.
    const PortraitFrame& frame() const { return frame_; }
    bool paused() const { return paused_; }

  private:
    void pause(Engine& engine, bool paused);
    // A finger position (0 to 1 from the top left of the surface).
    glm::vec2 fingerToScreen(float x, float y) const;

    glm::vec2 window_{540.0f, 960.0f};
    glm::vec2 drawable_{540.0f, 960.0f};
    PortraitFrame frame_{{0, 0}, {540, 960}};
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool paused_ = false;
};

}  // namespace engine
