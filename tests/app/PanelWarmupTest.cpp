#include <gtest/gtest.h>

#include "app/runtime/Runtime.h"

namespace {

// The menu's first frame reads none of its hidden panels; the frames after it read them all,
// one a frame, before the player can have opened any.
TEST(PanelWarmup, TheFirstFrameReadsNoHiddenPanelAndTheNextFramesReadThemAll) {
    diver::RuntimeOptions opts;
    opts.prefsPath = ":memory:";
    diver::Runtime rt(opts);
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
}

}  // namespace
