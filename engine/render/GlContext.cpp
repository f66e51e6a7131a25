/*
 * Asks SDL for an OpenGL context and offers one that draws into its own frame buffer, whose pixels
 * can be fetched as a Bitmap. The constructor goes from video to window, context and frame buffer,
 * each needing the one before, and the destructor goes back the other way. Between them, bind
 * directs drawing to the frame buffer and read copies the result out.
 */
#include "engine/render/GlContext.h"

#include <epoxy/gl.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver and the libraries behind it when the display that loaded them closes,
// without freeing what their globals still hold; LeakSanitizer then calls that memory lost, in an
// unnamed module. Under the sanitizers every library loaded so far stays loaded until exit, so
// what they hold stays reachable.
void keepGlDriverLoaded() {
    // The names are collected first and opened after the walk, so dlopen is not called from inside
    // the callback.
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name, which is no library to keep.
            if (info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD loads nothing new and only finds what is already there; RTLD_NODELETE then marks
    // it to stay. The returned handles are not needed for that.
    for (const std::string& d : loaded) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGlDriverLoaded() {}
#endif

void requestGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

std::string glDescription() {
    auto str = [](GLenum what) {
        // glGetString gives null when no context is current, and a std::string cannot be built
        // from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

OffscreenContext::OffscreenContext(glm::ivec2 size) : size_(size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(
            std::string("no video for OpenGL (is there a display? try xvfb-run): ") +
            SDL_GetError());
    requestGlAttributes();
    // The window can be tiny and hidden because drawing goes to the frame buffer, which has its
    // own size.
    window_ = SDL_CreateWindow("diver", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is copied before the clean-up, whose SDL calls could replace it. The
        // destructor does not run for a constructor that throws, so the window and the video
        // subsystem are released here.
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no OpenGL 3.3 context: " + why);
    }
    keepGlDriverLoaded();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Four 8-bit channels match the bytes that read asks for, so they need no conversion.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the off-screen frame buffer of " + std::to_string(size.x) +
                                 " x " + std::to_string(size.y) + " is not usable");
}

OffscreenContext::~OffscreenContext() {
    // The GL objects go first, while their context still exists. The last call pairs with
    // SDL_InitSubSystem, which counts its users.
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &fbo_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of the frame buffer's state, so it is set with each bind.
    glViewport(0, 0, size_.x, size_.y);
}

Bitmap OffscreenContext::read() const {
    Bitmap b(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Rows must follow each other without padding, as Bitmap expects. With an alignment of 8, a
    // row of 3 pixels would take 16 bytes instead of 12 and run past the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, b.rgba.data());
    return b;
}

}  // namespace engine
