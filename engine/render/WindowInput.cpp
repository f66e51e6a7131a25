/*
 * Translates SDL events into pointer, back key and pause calls on the engine. handle() lets one
 * pointer act at a time: while the mouse button is down fingers are ignored, and the other way
 * round, so presses and releases reach Input in pairs. Positions are scaled to drawable pixels,
 * flipped to y up and moved into the portrait frame, so setSizes() must run whenever the window's
 * size changes.
 */
#include "engine/render/WindowInput.h"

#include "engine/core/Engine.h"

namespace engine {

void WindowInput::setSizes(glm::vec2 windowPoints, glm::vec2 drawablePixels) {
    // A size of 0 is raised to 1, as toScreen() divides by the window's size.
    window_ = glm::max(windowPoints, glm::vec2(1.0f));
    drawable_ = glm::max(drawablePixels, glm::vec2(1.0f));
    frame_ = PortraitFrame::of(glm::ivec2(drawable_));
}

glm::vec2 WindowInput::toScreen(float windowX, float windowY) const {
    // With a window of 540x960 points and a surface of 1080x1920 pixels, k is 2, so a click at
    // (100, 60) becomes (200, 1800) before the frame is applied.
    const glm::vec2 k = drawable_ / window_;
    return frame_.toFrame({windowX * k.x, (window_.y - windowY) * k.y});
}

glm::vec2 WindowInput::fingerToScreen(float x, float y) const {
    return frame_.toFrame({x * drawable_.x, (1.0f - y) * drawable_.y});
}

void WindowInput::pause(Engine& engine, bool paused) {
    // Focus loss and going to the background can both report the same pause; the engine hears only
    // of changes.
    if (paused == paused_) return;
    paused_ = paused;
    engine.sendApplicationPause(paused);
}

bool WindowInput::handle(const SDL_Event& e, Engine& engine) {
    Input& in = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below handle those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                fingerDown_)
                break;
            if (!mouseDown_)
                in.pointerDown(
                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            mouseDown_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a release whose press was passed on counts.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            in.pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            mouseDown_ = false;
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on with no button held as well.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            in.pointerMove(
                toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // One finger: a second one is ignored while the first is down.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            in.pointerDown(fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                in.pointerMove(fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            // Lifting another finger must not end the press of the one being followed.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            in.pointerUp(fingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                  e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                in.pressBack();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pause(engine, true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pause(engine, false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(engine, false);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
