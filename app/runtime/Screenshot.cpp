#include "app/runtime/Screenshot.h"

#include <cstdlib>

#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "engine/render/GlContext.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace diver {

namespace {

glm::vec2 pointOf(engine::Engine& e, const ScriptEvent& ev) {
    if (ev.target.empty()) return e.input().screenCentre();
    engine::Object* o = e.find(ev.target);
    if (!o)
        throw ScriptError("input script: \"" + ev.text + "\": no object \"" + ev.target +
                          "\" in scene \"" + e.activeSceneName() + "\" at frame " +
                          std::to_string(ev.frame));
    if (auto* rect = o->getComponent<engine::RectTransform>()) return rect->centreOnScreen();
    throw ScriptError("input script: \"" + ev.text + "\": \"" + ev.target +
                      "\" is not a UI object");
}

void apply(engine::Engine& e, const ScriptEvent& ev) {
    using Kind = ScriptEvent::Kind;
    switch (ev.kind) {
        case Kind::Down:
            e.input().pointerDown(pointOf(e, ev));
            break;
        case Kind::Up:
            e.input().pointerUp(pointOf(e, ev));
            break;
        case Kind::Back:
            e.input().pressBack();
            break;
        case Kind::Pause:
            e.sendApplicationPause(true);
            break;
        case Kind::Resume:
            e.sendApplicationPause(false);
            break;
    }
}

}  // namespace

int runScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    try {
        script = InputScript::parse(cl.input);
    } catch (const ScriptError& ex) {
        err << ex.what() << "\n";
        return 2;
    }
    RuntimeOptions opts;
    if (!cl.dataDir.empty()) opts.dataDir = cl.dataDir;
    opts.prefsPath = cl.prefsPath.empty() ? ":memory:" : cl.prefsPath;
    opts.seed = cl.seed;
    const std::string scene = cl.scene.empty() ? "Launch" : cl.scene;
    // The same picture on every machine: Mesa's software renderer.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    try {
        Runtime rt(opts);
        if (!rt.loader().hasScene(scene)) {
            err << "unknown scene \"" << scene << "\"\n";
            return 2;
        }
        for (auto& s : cl.settings) {
            if (s.isFloat)
                rt.prefs().setFloat(s.key, s.f);
            else
                rt.prefs().setInt(s.key, s.i);
        }
        engine::Engine& e = rt.engine();
        const glm::ivec2 size(e.input().screenSize());
        engine::OffscreenContext context(size);
        rt.loadScene(scene);
        const int frames = cl.frames.value_or(std::max(1, script.lastFrame() + 1));
        for (int f = 1; f <= frames; ++f) {
            for (auto& ev : script.eventsAt(f)) apply(e, ev);
            rt.step();
        }
        engine::Renderer renderer(opts.dataDir);
        context.bind();
        renderer.render(e, size);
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
