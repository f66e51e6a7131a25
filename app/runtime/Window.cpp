/*
 * Opens one desktop window with an OpenGL context and gives both back when it goes. The
 * constructor either ends with both handles set or undoes what it began and throws, so the other
 * methods use the handles without testing them.
 */
#include "app/runtime/Window.h"

#include <stdexcept>

#include "engine/render/GlContext.h"

namespace diver {

Window::Window(const std::string& title, glm::ivec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // Without a display SDL falls back to drawing nowhere; a window nobody sees is no use.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        // A constructor that throws gets no destructor call, so each failure after the subsystems
        // have started shuts them down here itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display to open the window on (video driver \"" + driver +
                                 "\")");
    }
    // SDL reads the OpenGL attributes while it creates the window, so they have to be set before.
    engine::requestGlAttributes();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // With no window the context stays null too, and one test below covers both failures.
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the clean-up, whose own SDL calls could replace the message.
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window with OpenGL 3.3: " + why);
    }
    engine::keepGlDriverLoaded();
    // The interval belongs to the current context, which creating the context has just set.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
}

Window::~Window() {
    // The reverse of the order of creation.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace diver
