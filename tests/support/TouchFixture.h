#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace test {

// A headless game whose tests touch canvas objects by path, with the finger on the object's
// centre; each fixture says where its paths start.
class TouchFixture : public GameFixture {
  protected:
    virtual engine::Object& at(const std::string& path) = 0;

    glm::vec2 centreOf(const std::string& path) {
        return at(path).getComponent<engine::RectTransform>()->centreOnScreen();
    }
    void press(const std::string& path) {
        engine().input().pointerDown(centreOf(path));
        frame();
    }
    void release(const std::string& path) {
        engine().input().pointerUp(centreOf(path));
        frame();
    }
    // Press and release, a frame each.
    void click(const std::string& path) {
        press(path);
        release(path);
    }
    // Down and up within one frame, as a quick tap.
    using GameFixture::tap;
    void tap(const std::string& path) {
        engine().input().pointerDown(centreOf(path));
        engine().input().pointerUp(centreOf(path));
        frame();
    }
    void back() {
        engine().input().pressBack();
        frame();
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
};

}  // namespace test
