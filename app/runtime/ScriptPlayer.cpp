/*
 * Sets up a run from the command line and feeds a parsed script to the engine frame by frame.
 * startRuntime builds the Runtime and writes the settings, leaving the scene load to its caller.
 * playScript then asks the script for each frame's events, applies them through one ScriptFeed and
 * steps the runtime. Targets are looked up by path when an event is applied, so they must exist by
 * that frame; a failed lookup throws ScriptError with the word, scene and frame.
 */
#include "app/runtime/ScriptPlayer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace diver {

RuntimeOptions runtimeOptions(const CommandLine& cl, bool headless) {
    RuntimeOptions opts;
    if (!cl.dataDir.empty()) opts.dataDir = cl.dataDir;
    opts.prefsPath = cl.prefsPath;
    opts.seed = cl.seed;
    opts.headless = headless;
    opts.clock = cl.clock;
    opts.endpoint = cl.endpoint;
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
    // scene is set even when the check below fails; on success the caller hands it to loadScene,
    // by which time the settings are in the store.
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

engine::Object* findNamedObject(engine::Engine& e, const std::string& path) {
    engine::Object* o = e.find(path);
    // Both loops search only while nothing was found, so a hit from the engine's own lookup wins,
    // and the active scene's roots come before the kept ones.
    for (auto& root : e.activeScene().roots())
        if (!o) o = root->find(path);
    for (auto& root : e.keptScene().roots())
        if (!o) o = root->find(path);
    return o;
}

namespace {

[[noreturn]] void failEvent(engine::Engine& e, const ScriptEvent& ev, const std::string& why) {
    throw ScriptError("input script: \"" + ev.text + "\": " + why + " in scene \"" +
                      e.activeSceneName() + "\" at frame " + std::to_string(ev.frame));
}

// The first object below `from` with the name, depth first.
const engine::Object* findBelow(const engine::Object& from, const std::string& name) {
    for (auto& child : from.children()) {
        if (child->name() == name) return child.get();
        if (const engine::Object* o = findBelow(*child, name)) return o;
    }
    return nullptr;
}

// Where a path stops leading anywhere, and where an object of its last name sits below that:
// (\"Canvas/Level\" has no child \"Label (1)\"; \"Canvas/Level/Label/Label (1)\" has that name).
std::string whereMissing(engine::Engine& e, const std::string& path) {
    // Shortens the path from its end until the rest names an object. For "Canvas/Level/Foo/Bar"
    // with no Foo, "Canvas/Level/Foo" fails, "Canvas/Level" is found and Foo is named as the
    // missing child. The test cut > 0 keeps cut - 1 from wrapping.
    for (size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0;
         cut = path.rfind('/', cut - 1)) {
        const std::string head = path.substr(0, cut);
        const engine::Object* found = findNamedObject(e, head);
        if (!found) continue;
        const size_t next = path.find('/', cut + 1);
        std::string where =
            " (\"" + head + "\" has no child \"" +
            path.substr(cut + 1, next == std::string::npos ? next : next - cut - 1) + "\"";
        const std::string last = path.substr(path.rfind('/') + 1);
        if (const engine::Object* near = findBelow(*found, last))
            where += "; \"" + near->path() + "\" has that name";
        return where + ")";
    }
    return "";
}

engine::Object& objectOf(engine::Engine& e, const ScriptEvent& ev) {
    engine::Object* o = findNamedObject(e, ev.target);
    if (!o) failEvent(e, ev, "no object \"" + ev.target + "\"" + whereMissing(e, ev.target));
    return *o;
}

engine::RectTransform& rectOf(engine::Engine& e, const ScriptEvent& ev) {
    auto* rect = objectOf(e, ev).getComponent<engine::RectTransform>();
    if (!rect) failEvent(e, ev, "\"" + ev.target + "\" is not a UI object");
    return *rect;
}

glm::vec2 pointOf(engine::Engine& e, const ScriptEvent& ev) {
    if (ev.target.empty()) return e.input().screenCentre();
    return rectOf(e, ev).centreOnScreen();
}

}  // namespace

void ScriptFeed::apply(const ScriptEvent& ev) {
    engine::Engine& e = rt_.engine();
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
        case Kind::Click: {
            // A click goes to the object through the EventSystem, not through a screen position,
            // so the object needs no RectTransform.
            engine::Object& o = objectOf(e, ev);
            if (!o.activeInHierarchy()) failEvent(e, ev, "\"" + ev.target + "\" is not active");
            auto* events = e.system<engine::EventSystem>();
            if (!events || !engine::EventSystem::handlerOf(&o, engine::PointerEvent::Click))
                failEvent(e, ev, "nothing at or above \"" + ev.target + "\" takes a click");
            events->clickObject(o);
            break;
        }
        case Kind::DragDown: {
            engine::RectTransform& rect = rectOf(e, ev);
            const engine::Canvas* canvas = rect.canvas();
            // Start and scale are fixed at the press, so the finger's way does not follow the
            // object if it moves during the drag. Without a canvas one unit counts as one pixel.
            DragStart start{rect.centreOnScreen(), canvas ? canvas->scaleFactor() : 1.0f};
            drags_[ev.drag] = start;
            e.input().pointerDown(start.screen);
            break;
        }
        case Kind::DragMove:
        case Kind::DragUp: {
            // at() relies on the press having gone through this same feed; a drag's moves come in
            // later frames than its press.
            const DragStart& start = drags_.at(ev.drag);
            // With dy -300, scale 1.5 and fraction 0.5 the finger is -300 * 1.5 * 0.5 = -225
            // pixels from its start in y.
            const glm::vec2 at = start.screen + glm::vec2(ev.dx, ev.dy) * start.scale * ev.fraction;
            if (ev.kind == Kind::DragUp)
                e.input().pointerUp(at);
            else
                e.input().pointerMove(at);
            break;
        }
        case Kind::Offline:
        case Kind::Online:
            if (!rt_.setEndpointOnline(ev.kind == Kind::Online))
                failEvent(e, ev, "offline and online need a scripted endpoint (--endpoint)");
            break;
    }
}

int playScript(Runtime& rt, const InputScript& script, int frames, bool (*done)(engine::Engine&)) {
    int ran = 0;
    ScriptFeed feed(rt);
    // Events go in before the step so that the frame they name sees them. done is asked after it,
    // so the frame that satisfies it is counted in the result; with frames below 1 nothing runs
    // and the result is 0.
    for (int f = 1; f <= frames; ++f) {
        for (auto& ev : script.eventsAt(f)) feed.apply(ev);
        rt.step();
        ran = f;
        if (done && done(rt.engine())) break;
    }
    return ran;
}

}  // namespace diver
