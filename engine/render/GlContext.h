#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// Asks SDL for what the renderer needs: OpenGL 3.3 core, depth, double buffering. Call before
// creating a window with SDL_WINDOW_OPENGL.
void requestGlAttributes();
// Called once a context is made: under the sanitizers the GL driver then stays loaded until exit.
void keepGlDriverLoaded();
// The GL implementation in use ("llvmpipe ..."), for messages.
std::string glDescription();

// An OpenGL context that draws off screen into a frame buffer of a fixed size, on a hidden
// window: screenshots, tests and benchmarks. Needs a display (Xvfb on machines without one).
class OffscreenContext {
  public:
    // Throws std::runtime_error saying why there is no context.
    explicit OffscreenContext(glm::ivec2 size);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    glm::ivec2 size() const { return size_; }
    // Makes the frame buffer the drawing target.
    void bind() const;
    // What was drawn, waiting for the drawing to finish.
    Bitmap read() const;

  private:
    glm::ivec2 size_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace engine
