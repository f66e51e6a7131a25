#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/XvfbEnvironment.h"

namespace test {

// An engine with an empty scene, an off-screen OpenGL context of the default screen size and a
// renderer; shot() draws the engine's scenes and returns the picture.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int width = 540, height = 960;

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, where
        // resetting empty pointers does nothing.
        ASSERT_TRUE(XvfbEnvironment::problem().empty()) << XvfbEnvironment::problem();
        try {
            context = std::make_unique<engine::OffscreenContext>(glm::ivec2(width, height));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        renderer = std::make_unique<engine::Renderer>(std::string(DIVER_DATA_DIR));
        engine.makeCurrent();
        engine.input().setScreenSize({width, height});
    }
    void TearDown() override {
        // The renderer goes first, while the context it was created under still exists.
        renderer.reset();
        context.reset();
    }

    engine::Bitmap shot() {
        context->bind();
        renderer->render(engine, {width, height});
        return context->read();
    }

  public:
    // An element anchored at the bottom left corner of its parent: rect from `at`, `size` big.
    static engine::Object& element(engine::Object& parent, const std::string& name, glm::vec2 at,
                                   glm::vec2 size) {
        engine::Object& o = parent.createChild(name);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }

  protected:
    // Pixels matching a test, with their bounding box (bottom-left origin).
    struct Region {
        int count = 0;
        // These start values lie outside any picture, so the first match replaces both. With a
        // count of 0 the box and centre mean nothing; check count first.
        glm::ivec2 min{1 << 30}, max{-1};
        glm::vec2 centre() const { return glm::vec2(min + max) * 0.5f; }
    };
    template <class Pred>
    static Region find(const engine::Bitmap& b, Pred&& pred,
                       glm::ivec4 area = {0, 0, width, height}) {
        // area holds the low corner in x and y and the high corner, itself excluded, in z and w.
        Region r;
        for (int y = area.y; y < area.w; ++y)
            for (int x = area.x; x < area.z; ++x)
                if (pred(b.at(x, y))) {
                    ++r.count;
                    r.min = glm::min(r.min, glm::ivec2(x, y));
                    r.max = glm::max(r.max, glm::ivec2(x, y));
                }
        return r;
    }
    // Alpha is not compared.
    static bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
        return true;
    }

    engine::Engine engine;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace test
