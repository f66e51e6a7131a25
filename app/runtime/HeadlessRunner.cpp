#include "app/runtime/HeadlessRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/Validation.h"
#include "game/dive/RunRecord.h"

#if __has_include("engine/ui/RectTransform.h")
#include "engine/ui/RectTransform.h"
#define DIVER_HAS_UI 1
#endif

namespace diver {

namespace {

const char* launchScene = "Launch";
// A run that waits for a result stops here at the latest.
constexpr int resultFrameCap = 60 * 60 * 5;

std::string dataDirOf(const CommandLine& cl) { return cl.dataDir.empty() ? DIVER_DATA_DIR : cl.dataDir; }

glm::vec2 pointOf(Runtime& rt, const ScriptEvent& ev) {
    engine::Engine& e = rt.engine();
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
#ifdef DIVER_HAS_UI
    if (auto* rect = o->getComponent<engine::RectTransform>()) return rect->centreOnScreen();
#endif
    throw ScriptError("input script: \"" + ev.text + "\": \"" + ev.target +
                      "\" is not a UI object");
}

void apply(Runtime& rt, const ScriptEvent& ev) {
    engine::Engine& e = rt.engine();
    using Kind = ScriptEvent::Kind;
    switch (ev.kind) {
        case Kind::Down:
            e.input().pointerDown(pointOf(rt, ev));
            break;
        case Kind::Up:
            e.input().pointerUp(pointOf(rt, ev));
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

int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    try {
        script = InputScript::parse(cl.input);
    } catch (const ScriptError& ex) {
        err << ex.what() << "\n";
        return 2;
    }
    RuntimeOptions opts;
    opts.dataDir = dataDirOf(cl);
    opts.prefsPath = cl.prefsPath;
    opts.seed = cl.seed;
    const std::string scene = cl.scene.empty() ? launchScene : cl.scene;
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
        rt.loadScene(scene);
        const int frames = cl.frames.value_or(cl.untilResult ? resultFrameCap : std::max(1, script.lastFrame() + 1));
        int ran = 0;
        for (int f = 1; f <= frames; ++f) {
            for (auto& ev : script.eventsAt(f)) apply(rt, ev);
            rt.step();
            ran = f;
            if (cl.untilResult && game::RunRecord::resultFinished(rt.engine())) break;
        }
        nlohmann::ordered_json j;
        j["scene"] = rt.engine().activeSceneName();
        j["frames"] = ran;
        if (cl.untilResult) j["result"] = game::RunRecord::resultFinished(rt.engine());
        if (auto rec = game::RunRecord::diveRecord(rt.engine())) j["dive"] = *rec;
        rt.prefs().commit();
        j["prefs"] = nlohmann::json::parse(rt.prefs().toJson());
        if (cl.json) {
            out << j.dump(2) << "\n";
        } else {
            out << "scene " << j["scene"].get<std::string>() << " after " << ran << " frames\n";
            if (j.contains("dive")) out << "dive " << j["dive"].dump() << "\n";
        }
        if (cl.untilResult && !game::RunRecord::resultFinished(rt.engine())) {
            err << "no result after " << ran << " frames\n";
            return 1;
        }
    } catch (const ScriptError& ex) {
        err << ex.what() << "\n";
        return 2;
    } catch (const std::exception& ex) {
        err << ex.what() << "\n";
        return 1;
    }
    return 0;
}

int runValidate(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    const auto problems = validateData(dataDirOf(cl));
    for (auto& p : problems) err << p.message() << "\n";
    if (!problems.empty()) {
        err << problems.size() << " problem(s) in the data\n";
        return 1;
    }
    out << "data is valid\n";
    return 0;
}

int runPrefs(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::exists(cl.prefsPath)) {
        err << "no preferences store at \"" << cl.prefsPath << "\"\n";
        return 1;
    }
    engine::Prefs prefs(cl.prefsPath);
    out << prefs.toJson() << "\n";
    return 0;
}

}  // namespace diver
