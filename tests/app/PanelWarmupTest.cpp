#include <gtest/gtest.h>

#include <algorithm>

#include "app/runtime/Runtime.h"

namespace {

// The menu's first frame reads none of its hidden panels; the frames after it read them all,
// one a frame, before the player can have opened any.
TEST(PanelWarmup, TheFirstFrameReadsNoHiddenPanelAndTheNextFramesReadThemAll) {
    diver::RuntimeOptions opts;
    opts.prefsPath = ":memory:";
    diver::Runtime rt(opts);
    std::vector<engine::Object*> read;
    rt.warmup().onRead([&](engine::Object& o) { read.push_back(&o); });
    rt.loadScene("Menu");
    rt.step();
    const char* panels[] = {"Canvas/CharacterMenu", "Canvas/QuestMenu", "Canvas/ChestMenu",
                            "Canvas/MapMenu/Label/GardenLabel", "Canvas/MapMenu/Label/IceLabel"};
    auto deferred = [&](const char* path) {
        engine::Object* o = rt.engine().find(path);  // finds without reading it
        EXPECT_NE(o, nullptr) << path;
        return o && o->deferredBuild();
    };
    for (const char* p : panels) EXPECT_TRUE(deferred(p)) << p;
    rt.run(12);
    for (const char* p : panels) EXPECT_FALSE(deferred(p)) << p;
    EXPECT_NE(rt.engine().find("Canvas/MapMenu/Label/IceLabel/Title"), nullptr);
    // What the warm-up read is handed on: every root of the scene, then each panel once.
    const auto& roots = rt.engine().activeScene().roots();
    ASSERT_GE(read.size(), roots.size());
    for (size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(read[i], roots[i].get());
    for (const char* p : panels)
        EXPECT_EQ(std::count(read.begin(), read.end(), rt.engine().find(p)), 1) << p;
}

}  // namespace
