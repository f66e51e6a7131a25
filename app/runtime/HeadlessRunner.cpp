/*
 * Runs the commands that need no window and reports through the two streams. runHeadless() parses
 * the input script, starts the runtime, plays the frames and then builds one JSON object, from
 * which both the JSON and the plain output are made. Exit code 2 stands for a script or start that
 * was refused, 1 for a run, check or store that failed, and 0 for success.
 */
#include "app/runtime/HeadlessRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/ScriptPlayer.h"
#include "app/runtime/Validation.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/SceneLoad.h"
#include "engine/platform/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dive/RunRecord.h"

namespace diver {

namespace {

// A run that waits for a result stops here at the latest.
constexpr int resultFrameCap = 60 * 60 * 5;

// What the screen shows of an object; null when there is no such object. A text or image that
// the object does not carry itself is read from the first one below it (a label's "Text" child).
nlohmann::ordered_json shown(engine::Engine& e, const std::string& path) {
    const engine::Object* o = findNamedObject(e, path);
    if (!o) return nullptr;
    nlohmann::ordered_json j;
    j["active"] = o->activeInHierarchy();
    auto* text = o->getComponentInChildren<engine::Text>(true);
    auto* image = o->getComponentInChildren<engine::Image>(true);
    const engine::Graphic* graphic = o->getComponent<engine::Graphic>();
    // The colour comes from the object's own graphic if it has one, else from the text found, else
    // from the image. With none of them, the colour is left out.
    if (!graphic) graphic = text ? static_cast<const engine::Graphic*>(text) : image;
    if (text) j["text"] = text->text;
    if (image) j["sprite"] = image->sprite;
    if (graphic) {
        const engine::Color32 c = graphic->color;
        j["color"] = {c.r, c.g, c.b, c.a};
    }
    if (image) j["fill"] = image->fillAmount;
    return j;
}

std::string dataDirOf(const CommandLine& cl) {
    return cl.dataDir.empty() ? engine::defaultDataFolder() : cl.dataDir;
}

}  // namespace

int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    if (!parseScript(cl, script, err)) return 2;
    // A scene that does not load is the run's error, before whatever the script then misses.
    std::shared_ptr<engine::SceneLoad> load;
    std::string scene;
    // Works by reference, so it sees load and scene as they are when it is called. Before
    // loadScene() has returned, load is null and this reports nothing, which lets both catch
    // blocks call it at any stage.
    auto loadFailed = [&] {
        if (!load || load->error.empty()) return false;
        err << "scene \"" << scene << "\" failed to load:\n" << load->error << "\n";
        return true;
    };
    try {
        auto started = startRuntime(cl, runtimeOptions(cl, true), scene, err);
        if (!started) return 2;
        Runtime& rt = *started;
        load = rt.engine().loadScene(scene);
        // --frames wins even with --until-result. Otherwise a wait for the result gets the cap of
        // 18000 frames, and a plain run goes one frame past the last event: an event in frame 30
        // gives 31 frames, and there is at least one.
        const int frames = cl.frames.value_or(cl.untilResult ? resultFrameCap
                                                             : std::max(1, script.lastFrame() + 1));
        // The result test ends the run early; with null, no such condition is passed. The number
        // returned is what the report calls frames.
        const int ran = playScript(rt, script, frames,
                                   cl.untilResult ? &game::RunRecord::resultFinished : nullptr);
        if (loadFailed()) return 1;
        nlohmann::ordered_json j;
        j["scene"] = rt.engine().activeSceneName();
        j["frames"] = ran;
        if (cl.untilResult) j["result"] = game::RunRecord::resultFinished(rt.engine());
        if (auto rec = game::RunRecord::diveRecord(rt.engine())) j["dive"] = *rec;
        // Commits before the store is described, so that unsavedFrames() below takes in this last
        // attempt to write.
        rt.prefs().commit();
        j["prefs"] = nlohmann::json::parse(rt.prefs().toJson());
        j["saved"] = rt.prefs().unsavedFrames() == 0;
        if (!cl.show.empty()) {
            nlohmann::ordered_json show = nlohmann::ordered_json::object();
            for (const std::string& path : cl.show) show[path] = shown(rt.engine(), path);
            j["show"] = show;
        }
        j["services"] = engine::Services::instance().log().calls();
        if (cl.json) {
            // Texts from outside (an endpoint's answer) may hold invalid UTF-8.
            out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else {
            out << "scene " << j["scene"].get<std::string>() << " after " << ran << " frames\n";
            if (j.contains("dive")) out << "dive " << j["dive"].dump() << "\n";
            if (j.contains("show"))
                for (auto& [path, v] : j["show"].items()) out << path << " " << v.dump() << "\n";
        }
        // The report is already out at this point, so a run without a result or with unsaved
        // progress still shows what happened before it returns 1.
        if (cl.untilResult && !game::RunRecord::resultFinished(rt.engine())) {
            err << "no result after " << ran << " frames\n";
            return 1;
        }
        if (rt.prefs().unsavedFrames() > 0) {
            err << rt.prefs().unsavedReport() << "\n";
            return 1;
        }
    } catch (const ScriptError& ex) {
        // A scene that failed to load can be why the script missed its object, so the load error
        // takes the place of the script's, with exit code 1 instead of 2.
        if (loadFailed()) return 1;
        err << ex.what() << "\n";
        return 2;
    } catch (const std::exception& ex) {
        if (!loadFailed()) err << ex.what() << "\n";
        return 1;
    }
    return 0;
}

int runValidate(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    const auto problems = validateData(dataDirOf(cl));
    // Problems go to err and the verdict on valid data to out, so out stays empty when the check
    // fails.
    for (const std::string& line : problemLines(problems)) err << line << "\n";
    if (!problems.empty()) {
        err << problems.size() << " problem(s) in the data\n";
        return 1;
    }
    out << "data is valid\n";
    return 0;
}

int runPrefs(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    // Inspection only reads: a damaged store is reported, never moved aside or replaced.
    std::string why;
    const auto prefs = engine::Prefs::inspect(cl.prefsPath, why);
    if (!prefs) {
        err << "preferences store \"" << cl.prefsPath << "\" " << why << "\n";
        return 1;
    }
    out << prefs->toJson() << "\n";
    return 0;
}

}  // namespace diver
