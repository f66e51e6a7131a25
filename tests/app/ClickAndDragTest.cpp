/*
 * Plays scripted clicks, taps and drags against the harness scene "List" in an in-process Runtime
 * and checks which tiles reported a click and how far the content moved. ListRun loads the scene
 * and its play method feeds a parsed script to playScript; the tests then read the outcome back
 * from the scene itself, the tile names from the TileLog component and the offset from the Content
 * rectangle. The last two tests go through the validate and run commands instead and judge exit
 * codes and printed text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "app/runtime/InputScript.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/ScriptPlayer.h"
#include "engine/ui/RectTransform.h"

using namespace diver;

namespace {

const std::string harnessData = std::string(DIVER_TEST_DATA) + "/harness";

// The list tiles of tests/data/harness report here which tile was clicked.
struct TileLog : engine::Component {
    std::vector<std::string> clicked;
    void onTile(engine::Object& tile) { clicked.push_back(tile.name()); }
    // Takes no Object, which is what the validate test needs: a binding to this method must be
    // reported.
    void reset() { clicked.clear(); }
    static void describe(engine::TypeBuilder<TileLog>& t) {
        t.method("onTile", &TileLog::onTile).method("reset", &TileLog::reset);
    }
};
// The constant exists so that add runs during static initialisation, before any test loads a scene
// that names TileLog.
const bool tileLogRegistered = engine::TypeRegistry::instance().add<TileLog>("TileLog");

// "List": a 600 x 600 scroll view of eight 200-unit tiles "Map (1)" to "Map (8)"; "Cover" lies
// over "Map (1)".
struct ListRun {
    // Built by a lambda because the runtime needs its options before the constructor body runs.
    // The in-memory store keeps settings from passing between runs.
    Runtime rt{[] {
        RuntimeOptions o;
        o.dataDir = harnessData;
        o.prefsPath = ":memory:";
        return o;
    }()};
    ListRun() { rt.loadScene("List"); }
    // May be called again on the same runtime; frame numbers in the script then start from 1
    // again.
    void play(const std::string& script, int frames) {
        playScript(rt, InputScript::parse(script), frames);
    }
    TileLog& log() { return *rt.engine().findObjectOfType<TileLog>(); }
    float scrolled() {
        return rt.engine()
            .find("Canvas/List/Content")
            ->getComponent<engine::RectTransform>()
            ->anchoredPosition.y;
    }
};

}  // namespace

TEST(ScriptedClick, ReachesTheTileItselfWithTheTileAsArgument) {
    ListRun run;
    // Map (7) lies below the viewport, Map (1) under the cover: a tap cannot reach either.
    run.play(R"s(click@2:"Canvas/List/Content/Map (7)" click@3:"Canvas/List/Content/Map (1)")s"
             R"s( tap@4:"Canvas/List/Content/Map (1)" tap@5:"Canvas/List/Content/Map (2)")s",
             6);
    // "Map (1)" appears once, from the click at frame 3; the tap at frame 4 adds nothing. The
    // order is the order of the events.
    EXPECT_EQ(run.log().clicked, (std::vector<std::string>{"Map (7)", "Map (1)", "Map (2)"}));
    EXPECT_EQ(run.scrolled(), 0.0f);
}

TEST(ScriptedDrag, MovesTheScrollViewEvenlyAndCancelsTheTileClick) {
    // Ten steps of 30 units; the view takes the drag from its first step on (past the 10-unit
    // threshold), so it follows 270 of the 300 units.
    const std::string drag = R"s(drag@2-12:"Canvas/List/Content/Map (2)":0,300)s";
    {
        ListRun early;
        early.play(drag, 11);
        // The press is at frame 2, so frame 11 has seen nine steps: 9 x 30 = 270, less the first
        // 30, gives 240.
        EXPECT_FLOAT_EQ(early.scrolled(), 240.0f);  // one step before the lift
    }
    ListRun run;
    run.play(drag, 12);
    EXPECT_FLOAT_EQ(run.scrolled(), 270.0f);
    // Four steps of 500 units are far more than the 270 scrolled so far, so the result shows the
    // clamp and not an exact return.
    run.play("drag@1-5:Canvas/List:0,-2000", 5);  // back down, held at the top
    EXPECT_FLOAT_EQ(run.scrolled(), 0.0f);
    EXPECT_TRUE(run.log().clicked.empty());
}

TEST(ScriptedClick, ObjectsThatCannotTakeItAreErrors) {
    // Each script is paired with a part of the error it must raise. The last one has the wrong
    // parent, and the message points to the path where the name does exist.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"s(click@2:"Canvas/List/Content/Map (9)")s",
         "no object \"Canvas/List/Content/Map (9)\" "
         "(\"Canvas/List/Content\" has no child"},
        {"click@2:Canvas/Cover", "nothing at or above \"Canvas/Cover\" takes a click"},
        {"drag@2-4:Canvas/Nowhere:0,10", "no object \"Canvas/Nowhere\""},
        {R"s(tap@2:"Canvas/List/Map (3)")s",
         "(\"Canvas/List\" has no child \"Map (3)\"; \"Canvas/List/Content/Map (3)\" has that "
         "name)"},
    };
    for (auto& [script, reason] : cases) {
        ListRun run;
        try {
            // All these scripts parse; the errors come only when frame 2 looks for its object.
            run.play(script, 5);
            ADD_FAILURE() << script << " played";
        } catch (const ScriptError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(reason), std::string::npos) << what;
            EXPECT_NE(what.find("at frame 2"), std::string::npos) << what;
        }
    }
}

TEST(ScriptedClick, ValidateNamesABindingThatReachesNoMethodTakingAnObject) {
    std::ostringstream out, err;
    CommandLine cl = CommandLine::parse({"validate", "--data", harnessData});
    EXPECT_EQ(runValidate(cl, out, err), 1);
    const std::string e = err.str();
    EXPECT_NE(e.find("BadBinding.json: Canvas/Tile: ClickBinding.method: TileLog.reset takes no "
                     "object"),
              std::string::npos)
        << e;
    EXPECT_NE(e.find("BadBinding.json: Canvas/Tile: ClickBinding.target: \"Canvas\" has no "
                     "TileLog"),
              std::string::npos)
        << e;
    // The bindings in List.json are correct. The text is a path prefix, so a complaint about a
    // tile below the list would match too.
    EXPECT_EQ(e.find("List.json: Canvas/List"), std::string::npos) << e;
}

TEST(ShowOption, ReportsWhatTheScreenShowsOfEachPath) {
    std::ostringstream out, err;
    CommandLine cl = CommandLine::parse({"run", "--data", harnessData, "--scene", "List", "--prefs",
                                         ":memory:", "--frames", "2", "--json", "--show",
                                         "Canvas/Title", "--show", "Canvas/Title/Badge", "--show",
                                         "Canvas/List/Content/Map (3)", "--show", "Canvas/Gone"});
    ASSERT_EQ(runHeadless(cl, out, err), 0) << err.str();
    const auto show = nlohmann::json::parse(out.str())["show"];
    EXPECT_EQ(show["Canvas/Title"],
              nlohmann::json::parse(
                  R"({"active": true, "text": "Maps", "color": [10, 20, 30, 255], "sprite": "star",
                      "fill": 0.5})"));
    EXPECT_EQ(show["Canvas/Title/Badge"]["active"], false);
    EXPECT_EQ(show["Canvas/List/Content/Map (3)"],
              nlohmann::json::parse(
                  R"({"active": true, "sprite": "", "color": [200, 200, 200, 255], "fill": 1.0})"));
    // A path without an object yields null and does not fail the run. As show is const, the key
    // must be present for this lookup to be valid.
    EXPECT_TRUE(show["Canvas/Gone"].is_null());
}
