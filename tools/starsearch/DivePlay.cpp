/*
 * Plays one scripted dive from a prepared store to its outcome. Each frame feeds the script's
 * events, steps the runtime, then reads the game's own flags to note the jump and the end. The
 * stars are read from the store once the loop stops.
 */
#include "tools/starsearch/DivePlay.h"

#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/ScriptPlayer.h"
#include "game/dive/FlipController.h"
#include "game/dive/TriggerRag.h"
#include "game/dive/VictoryMenu.h"

namespace starsearch {

DiveOutcome playDive(const DiveSpec& dive, int maxFrames, int afterEnd,
                     const std::function<void(engine::Engine&, int frame)>& onFrame) {
    diver::RuntimeOptions opts;
    opts.prefsPath = dive.prefs;
    opts.dataDir = dive.data;
    diver::Runtime rt(opts);
    // Set before loadScene, so that whatever the level reads while loading already finds them.
    for (const char* key : {"JumpPower", "RotationSpeed", "GripSpeed"})
        rt.prefs().setInt(key, dive.stat);
    rt.prefs().setInt("Trick", dive.trick);
    rt.loadScene(dive.scene);
    const diver::InputScript script = diver::InputScript::parse(dive.input);
    diver::ScriptFeed feed(rt);
    const game::VictoryMenu* vm = nullptr;
    DiveOutcome out;
    for (int f = 1; f <= maxFrames; ++f) {
        for (auto& ev : script.eventsAt(f)) feed.apply(ev);
        rt.step();
        if (!vm)  // the level's objects exist once its first frame has run
            if (engine::Object* o = diver::findNamedObject(rt.engine(), "Canvas/VictoryMenu"))
                vm = o->getComponent<game::VictoryMenu>();
        out.frames = f;
        // Frames count from 1, which leaves 0 free to mean "not yet"; only the first match is
        // kept.
        if (!out.jumpFrame && !game::FlipController::isWaiting) out.jumpFrame = f;
        if (onFrame) onFrame(rt.engine(), f);
        if (!out.endFrame && (game::TriggerRag::isWater || (vm && vm->hitCollision))) {
            out.endFrame = f;
            out.crashed = vm && vm->hitCollision;
        }
        // An end at frame 300 with afterEnd 60 plays through frame 360; with 0 the end frame is
        // the last.
        if (out.endFrame && f >= out.endFrame + afterEnd) break;
    }
    for (const auto& [key, value] : rt.prefs().values())
        if (key.find("Star") != std::string::npos && key != "Stars" && !key.ends_with("Stars"))
            out.starKeys[key] = rt.prefs().getInt(key);
    out.stars = rt.prefs().getInt("Stars");
    return out;
}

}  // namespace starsearch
