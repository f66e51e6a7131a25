/*
 * Plays a scripted run without a window and writes the resulting frame as a PNG. The script is
 * parsed before anything starts; the scene is then loaded, played to the chosen frame and drawn
 * once into the offscreen context. It returns 2 for a bad script or scene name and 1 for other
 * exceptions it catches.
 */
#include "app/runtime/Screenshot.h"

#include "app/runtime/ScriptPlayer.h"

#include <cstdlib>

#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "engine/render/GlContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/PortraitFrame.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace diver {

int runScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    if (!parseScript(cl, script, err)) return 2;
    RuntimeOptions opts = runtimeOptions(cl, true);
    // With no store named, settings go to memory, so taking a picture leaves the default store
    // alone.
    if (opts.prefsPath.empty()) opts.prefsPath = ":memory:";
    // The same picture on every machine: Mesa's software renderer.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    try {
        std::string scene;
        auto started = startRuntime(cl, opts, scene, err);
        if (!started) return 2;
        Runtime& rt = *started;
        engine::Engine& e = rt.engine();
        const glm::ivec2 size(cl.width, cl.height);
        e.input().setScreenSize(engine::PortraitFrame::of(size).size);
        engine::OffscreenContext context(size);
        rt.loadScene(scene);
        // Without --frames the run goes one frame past the last event: up@14 gives 15, an empty
        // script 1.
        const int frames = cl.frames.value_or(std::max(1, script.lastFrame() + 1));
        playScript(rt, script, frames);
        engine::Renderer renderer(opts.dataDir);
        context.bind();
        renderer.renderFramed(e, size);
        engine::writePng(cl.out, context.read());
        out << "wrote " << cl.out << " (" << size.x << " x " << size.y << ") of scene "
            << e.activeSceneName() << " after " << frames << " frames\n";
    } catch (const ScriptError& ex) {
        err << ex.what() << "\n";
        return 2;
    } catch (const std::exception& ex) {
        err << "screenshot: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace diver
