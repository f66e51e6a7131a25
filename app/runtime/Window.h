#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

namespace diver {

// The game's desktop window: portrait, resizable, with an OpenGL 3.3 core context and vsync.
class Window {
  public:
    // Throws std::runtime_error saying why the window or its context could not be made.
    Window(const std::string& title, glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In points, as mouse events give positions.
    glm::ivec2 size() const;
    // In pixels, what the renderer draws.
    glm::ivec2 drawableSize() const;
    // Whether the swap waits for the display (else the front end paces the frames itself).
    bool vsync() const { return vsync_; }
    // The display's refresh rate in hertz; 0 when unknown.
    int refreshRate() const;
    void swap();
    void setTitle(const std::string& title);

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace diver
