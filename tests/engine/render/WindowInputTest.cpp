/*
 * Feeds hand-made SDL events to WindowInput and checks what arrives in the engine's Input and in
 * its components. The helpers build one event each, so no real window is needed. Mouse and touch
 * positions pass through the same change of coordinates, from the window's top-left origin to
 * pixels of the portrait frame counted from the bottom left. The other tests cover the back key,
 * pausing and quitting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/WindowInput.h"

using namespace engine;

namespace {

// Keeps each call in order, so a repeated pause or resume shows up as an additional entry.
struct PauseLog : Component {
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union with separate members for motion and button events, so the type decides
    // which one is filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards, not
// in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override { in.setSizes({540, 960}, {1080, 1920}); }  // a double-density screen
    const std::vector<Input::PointerChange>& changes() { return e.input().pointerChanges(); }
    Engine e;
    WindowInput in;
};

}  // namespace

TEST_F(WindowInputTest, TheMouseIsTheFingerInDrawablePixelsFromTheBottomLeft) {
    EXPECT_TRUE(in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 60), e));
    in.handle(mouse(SDL_MOUSEMOTION, 110, 70), e);
    EXPECT_EQ(e.input().pointerPosition(), glm::vec2(220, 1780));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 120, 900), e);
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_TRUE(changes()[0].down);
    // Points double to drawable pixels and y is turned over: (100, 60) becomes (200, 1920 - 120).
    // The movement in between updates the position but adds no entry to the changes.
    EXPECT_EQ(changes()[0].position, glm::vec2(200, 1800));
    EXPECT_FALSE(changes()[1].down);
    EXPECT_EQ(changes()[1].position, glm::vec2(240, 120));
    // Other buttons, and the mouse events that touches also send, are not the finger.
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), e);
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), e);
    EXPECT_EQ(changes().size(), 2u);
}

TEST(PortraitFrame, AWiderSurfaceGetsA9By16FrameInItsMiddle) {
    const struct {
        glm::ivec2 surface, origin, size;
    } cases[] = {
        {{540, 960}, {0, 0}, {540, 960}},      {{444, 960}, {0, 0}, {444, 960}},
        {{411, 960}, {0, 0}, {411, 960}},      {{1080, 1920}, {0, 0}, {1080, 1920}},
        {{960, 540}, {328, 0}, {303, 540}},    {{541, 960}, {0, 0}, {540, 960}},
        {{1920, 1080}, {656, 0}, {607, 1080}}, {{1, 1}, {0, 0}, {1, 1}},
    };
    for (auto c : cases) {
        const PortraitFrame f = PortraitFrame::of(c.surface);
        EXPECT_EQ(f.origin, c.origin) << c.surface.x << "x" << c.surface.y;
        EXPECT_EQ(f.size, c.size) << c.surface.x << "x" << c.surface.y;
    }
}

TEST(WindowInput, InAWideWindowTheFingerIsInTheFramesPixels) {
    Engine e;
    WindowInput in;
    in.setSizes({960, 540}, {960, 540});
    EXPECT_EQ(in.frame().size, glm::ivec2(303, 540));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 480, 270), e);
    // The frame begins at x = 328, so 480 - 328 = 152. The touch below, at half the window, must
    // reach the same pixel.
    EXPECT_EQ(e.input().pointerPosition(), glm::vec2(152, 270));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 480, 270), e);
    in.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), e);
    EXPECT_EQ(e.input().pointerPosition(), glm::vec2(152, 270));
}

TEST_F(WindowInputTest, OneFingerCountsAndASecondIsIgnored) {
    in.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), e);
    in.handle(finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f), e);
    in.handle(finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), e);
    in.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.9f), e);
    // Finger 7 is still down at a quarter of 1080 by 1920: x = 270 and y = 1920 - 480 = 1440.
    // Nothing finger 8 did may move it.
    EXPECT_EQ(e.input().pointerPosition(), glm::vec2(270, 1440));
    in.handle(finger(SDL_FINGERUP, 7, 0.5f, 1.0f), e);
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_EQ(changes()[0].position, glm::vec2(270, 1440));
    EXPECT_FALSE(changes()[1].down);
    EXPECT_EQ(changes()[1].position, glm::vec2(540, 0));
}

TEST_F(WindowInputTest, EscapeAndThePhonesBackKeyAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // Clears the press from the previous pass. Otherwise the second key could pass on the
        // first one's result.
        e.input().endFrame();
        in.handle(key(code), e);
        EXPECT_TRUE(e.input().backKeyDown()) << code;
    }
    e.input().endFrame();
    in.handle(key(SDL_SCANCODE_ESCAPE, true), e);  // held down: no new press
    in.handle(key(SDL_SCANCODE_SPACE), e);
    EXPECT_FALSE(e.input().backKeyDown());
}

TEST_F(WindowInputTest, FocusAndBackgroundPauseAndResumeOnce) {
    PauseLog& log = e.createObject("Log").addComponent<PauseLog>();
    in.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), e);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    in.handle(background, e);  // already paused
    EXPECT_TRUE(in.paused());
    in.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), e);
    in.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), e);
    // Two reasons to pause and two focus gains must reach the component as one call each.
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // handle returns false on quit, where the mouse press in the first test returned true.
    EXPECT_FALSE(in.handle(quit, e));
}
