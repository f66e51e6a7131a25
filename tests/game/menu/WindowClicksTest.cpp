// A first launch played in a real window by mouse clicks only, through the events the window
// delivers, from the launch scene to the tutorial.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runtime/FrontEnd.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/Window.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/XvfbEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

class WindowClicks : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::XvfbEnvironment::problem().empty())
            GTEST_SKIP() << test::XvfbEnvironment::problem();
        diver::RuntimeOptions opts;
        opts.prefsPath = dir.file("prefs.sqlite");
        rt = std::make_unique<diver::Runtime>(opts);
        window = std::make_unique<diver::Window>("Diver", glm::ivec2{540, 960});
    }

    // One frame the way the window runs it: its events, then the game.
    void frame() {
        input.setSizes(window->size(), window->drawableSize());
        rt->engine().input().setScreenSize(input.frame().size);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) input.handle(ev, rt->engine());
        rt->step(1.0f / 60.0f);
    }

    // The window point over the centre of an object, from the window's own mapping.
    glm::ivec2 windowPoint(const std::string& path) {
        engine::Object* o = rt->engine().find(path);
        if (!o) throw std::runtime_error("nothing at " + path);
        const glm::vec2 screen = o->getComponent<engine::RectTransform>()->centreOnScreen();
        const glm::vec2 origin = input.toScreen(0, 0), unit = input.toScreen(1, 1) - origin;
        return glm::ivec2((screen - origin) / unit);
    }

    void push(Uint32 type, glm::ivec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.x = at.x;
            e.button.y = at.y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
        }
        SDL_PushEvent(&e);
    }

    void click(const std::string& path) {
        const glm::ivec2 at = windowPoint(path);
        push(SDL_MOUSEMOTION, at);
        push(SDL_MOUSEBUTTONDOWN, at);
        frame();
        push(SDL_MOUSEBUTTONUP, at);
        frame();
        frame();
    }

    void framesUntilScene(const std::string& scene, int most) {
        for (int f = 0; f < most && rt->engine().activeSceneName() != scene; ++f) frame();
    }

    test::TempDir dir;  // outlives the runtime that holds the store open
    std::unique_ptr<diver::Runtime> rt;
    std::unique_ptr<diver::Window> window;
    engine::WindowInput input;
};

TEST_F(WindowClicks, AFirstLaunchReachesTheTutorialByMouseClicks) {
    rt->loadScene("Launch");
    framesUntilScene("Menu", 400);
    ASSERT_EQ(rt->engine().activeSceneName(), "Menu");
    frame();
    click("Consent/GDPR/Panel/Accept/Button");
    click("Canvas/GraphicsQuestion/Label/Continue");
    click("Canvas/MapButton");
    click("Canvas/MapMenu/Label/MapLabel/ScrollRect/Content/Map (1)");
    click("Canvas/MapMenu/Label/GardenLabel/ScrollRect/Content/Tutorial");
    click("Canvas/MapMenu/Label/GardenLabel/PlayLabel/Play");
    framesUntilScene("Tutorial", 120);
    EXPECT_EQ(rt->engine().activeSceneName(), "Tutorial");
}

// The window plays an input script and a frame count as a headless run does, so its frame
// times can be taken over a scripted walk.
TEST(WindowScript, PlaysTheEventsAndStopsAfterTheFrames) {
    if (!test::XvfbEnvironment::problem().empty()) GTEST_SKIP() << test::XvfbEnvironment::problem();
    const test::TempDir dir;
    auto play = [&](const std::string& script, std::ostringstream& err) {
        return diver::runWindow(
            diver::CommandLine::parse({"--scene", "Menu", "--prefs", dir.file("prefs.sqlite"),
                                       "--set", "GraphicsQuestion=1", "--input", script, "--frames",
                                       "6", "--frame-times", dir.file("times.txt")}),
            err);
    };
    std::ostringstream err;
    ASSERT_EQ(play("tap@3:Canvas/MapButton", err), 0) << err.str();
    std::ifstream times(dir.file("times.txt"));
    std::string line;
    int lines = 0;
    while (std::getline(times, line)) ++lines;
    EXPECT_EQ(lines, 6);

    std::ostringstream missing;
    EXPECT_EQ(play("tap@4:Canvas/NoSuchButton", missing), 1);
    EXPECT_NE(missing.str().find("\"tap@4:Canvas/NoSuchButton\""), std::string::npos)
        << missing.str();
    EXPECT_NE(missing.str().find("at frame 4"), std::string::npos) << missing.str();
}

}  // namespace
