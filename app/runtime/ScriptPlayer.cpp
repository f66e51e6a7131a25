#include "app/runtime/ScriptPlayer.h"

#include "engine/ui/RectTransform.h"

namespace diver {

RuntimeOptions runtimeOptions(const CommandLine& cl, bool headless) {
    RuntimeOptions opts;
    if (!cl.dataDir.empty()) opts.dataDir = cl.dataDir;
    opts.prefsPath = cl.prefsPath;
    opts.seed = cl.seed;
    opts.headless = headless;
    return opts;
}

bool parseScript(const CommandLine& cl, InputScript& script, std::ostream& err) {
    try {
        script = InputScript::parse(cl.input);
        return true;
    } catch (const ScriptError& ex) {
        err << ex.what() << "\n";
        return false;
    }
}

std::unique_ptr<Runtime> startRuntime(const CommandLine& cl, const RuntimeOptions& opts,
                                      std::string& scene, std::ostream& err) {
    scene = cl.scene.empty() ? launchScene : cl.scene;
    auto rt = std::make_unique<Runtime>(opts);
    if (!rt->loader().hasScene(scene)) {
        err << "unknown scene \"" << scene << "\"\n";
        return nullptr;
    }
    applySettings(*rt, cl.settings);
    return rt;
}

void applySettings(Runtime& rt, const std::vector<PrefSetting>& settings) {
    for (auto& s : settings) {
        if (s.isFloat)
            rt.prefs().setFloat(s.key, s.f);
        else
            rt.prefs().setInt(s.key, s.i);
    }
}

namespace {

glm::vec2 pointOf(engine::Engine& e, const ScriptEvent& ev) {
    if (ev.target.empty()) return e.input().screenCentre();
    // A path from a scene root, or from just below one ("Canvas/PauseButton" in a level whose
    // root is "Level").
    engine::Object* o = e.find(ev.target);
    for (auto& root : e.activeScene().roots())
        if (!o) o = root->find(ev.target);
    if (!o)
        throw ScriptError("input script: \"" + ev.text + "\": no object \"" + ev.target +
                          "\" in scene \"" + e.activeSceneName() + "\" at frame " +
                          std::to_string(ev.frame));
    if (auto* rect = o->getComponent<engine::RectTransform>()) return rect->centreOnScreen();
    throw ScriptError("input script: \"" + ev.text + "\": \"" + ev.target +
                      "\" is not a UI object");
}

}  // namespace

void applyScriptEvent(engine::Engine& e, const ScriptEvent& ev) {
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

int playScript(Runtime& rt, const InputScript& script, int frames, bool (*done)(engine::Engine&)) {
    int ran = 0;
    for (int f = 1; f <= frames; ++f) {
        for (auto& ev : script.eventsAt(f)) applyScriptEvent(rt.engine(), ev);
        rt.step();
        ran = f;
        if (done && done(rt.engine())) break;
    }
    return ran;
}

}  // namespace diver
