// Data files that are not what they should be: a folder, a cut-short sound, too deep, too wide
// or of the wrong type, a missing key, a prefab that places itself, a table that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/BadInput.h"
#include "tests/support/TempDir.h"

namespace badinputtest {

namespace {

// Wraps inner in depth pairs of open and close: nested("[", "1", "]", 3) gives [[[1]]].
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Nests a value 70,000 arrays deep into the file: in the array of key, or as a key of its own.
void deepen(const fs::path& file, const std::string& key = {}) {
    std::string text = test::readBytes(file.string());
    const std::string deep = nested("[", "1", "]", 70000);
    // The key is found only when written exactly so, with one space between the colon and the
    // bracket.
    const std::string at = "\"" + key + "\": [";
    // Turns "key": [1, 2] into "key": [[[...]],1, 2]. The comma added after the nested value needs
    // something to follow it, so the array, or the object in the other branch, must not be empty.
    if (!key.empty() && text.find(at) != std::string::npos)
        text.insert(text.find(at) + at.size(), deep + ",");
    else
        text.insert(text.find('{') + 1, "\"deep\": " + deep + ",");
    write(file, text);
}

}  // namespace

// Each case prepares its own folder and returns the command line to run on it, with the texts
// expected from that run. Cases built on validate also expect lastFileChecked; the two that run a
// scene, 0 and 14, do not. Some add a last function that looks at the captured output itself.
std::vector<BadCase> dataFileCases() {
    return {
        {0,
         "a run whose scene does not load",
         [](const fs::path& dir) {
             // Well-formed JSON whose only fault is a field the loader does not know.
             write(dir / "d" / "scenes" / "Broken.json",
                   R"({"objects": [{"name": "A", "bogus": 1}]})");
             // Even with --json, the check below wants nothing on the normal output when the scene
             // fails to load.
             return runArgs(dir, {"--scene", "Broken", "--json"});
         },
         1,
         {"scene \"Broken\" failed to load", "Broken.json: A: bogus: unknown object field"},
         false,
         [](const fs::path&, const Outcome& o) { EXPECT_EQ(o.out, ""); }},
        {4,
         "a number too big for a double",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // 1e400 is correct JSON, but a double ends near 1.8e308. The message has to quote the
             // number as it was written.
             write(data / "scenes" / "Huge.json",
                   R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
             return validate(data);
         },
         1,
         {"Huge.json", "1e400", lastFileChecked}},
        {5,
         "an override path that is a number",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The placement has no name of its own, and the expected message calls the object
             // Star, not StarSlot after the prefab.
             write(
                 data / "scenes" / "Num.json",
                 R"({"objects": [{"prefab": "StarSlot", "overrides": [{"path": 5, "set": {"active": false}}]}]})");
             return validate(data);
         },
         1,
         {"Num.json: Star: overrides: \"path\" must be an object path, got 5", lastFileChecked}},
        {6,
         "a folder where a level file should be",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The folder carries a level file's name and extension, so a listing that goes by the
             // name alone would take it for a level.
             fs::create_directory(data / "levels" / "Garden99.json");
             return validate(data);
         },
         1,
         {"Garden99.json: is not a file", lastFileChecked}},
        // A run reads sound and look files only when it plays or shows them; validate reads them
        // all.
        {7,
         "a sound file cut short",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // A plain WAV header takes 44 bytes, so 30 end inside it, before any sample.
             fs::resize_file(data / "sounds" / "click1.wav", 30);
             return validate(data);
         },
         1,
         {"sounds/click1.wav: not a sound file", lastFileChecked}},
        {8,
         "a look's figure file that is not glTF",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // These four letters are the mark a binary glTF file opens with. The rest of its
             // 12-byte header is absent, so looking at the mark alone would not catch it.
             write(data / "meshes" / "figures" / "character" / "Hair3.glb", "glTF");
             return validate(data);
         },
         1,
         {"character/Hair3.glb: not a readable glTF file", lastFileChecked}},
        {9,
         "a prefab name with a NUL",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // In the raw string the escape stays as typed, and the JSON reader turns it into the
             // NUL. Handled as a C string, the name would end there and read "Star".
             write(data / "scenes" / "Nul.json", R"({"objects": [{"prefab": "Star\u0000Slot"}]})");
             return validate(data);
         },
         1,
         {"Nul.json", "unknown prefab", lastFileChecked}},
        {10,
         "objects nested 20,000 deep",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Each step opens an object and an array, so 20,000 steps make 40,000 levels of
             // nesting.
             write(data / "scenes" / "Deep.json",
                   R"({"objects": [)" +
                       nested(R"({"name": "A", "children": [)", "{}", "]}", 20000) + "]}");
             return validate(data);
         },
         1,
         {"Deep.json", "deeper than", lastFileChecked}},
        {11,
         "a wrong-typed value 100,000 arrays deep",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The value is wrong in two ways, as a tag must be a string; the message about the
             // depth is the one expected.
             write(data / "scenes" / "DeepValue.json",
                   R"({"objects": [{"name": "A", "tag": )" + nested("[", "1", "]", 100000) + "}]}");
             return validate(data);
         },
         1,
         {"DeepValue.json", "deeper than", lastFileChecked}},
        {12,
         "a wrong-typed value of 100,000 numbers is cut short",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Starts with one zero and the loop adds 99,999 more, which makes 100,000 numbers
             // without a trailing comma.
             std::string zeros = "0";
             for (int i = 1; i < 100000; ++i) zeros += ",0";
             // Wide but not deep, so the nesting limit does not apply and the type error is
             // reported. The check below keeps the whole error output under 2000 characters,
             // although the value alone has 199,999.
             write(data / "scenes" / "Wide.json",
                   R"({"objects": [{"name": "A", "tag": [)" + zeros + "]}]}");
             return validate(data);
         },
         1,
         {"Wide.json: A: tag: expected a string, got [0,0,0", lastFileChecked},
         false,
         [](const fs::path&, const Outcome& o) { EXPECT_LT(o.err.size(), 2000u); }},
        {13,
         "GripSpeed of the dive stats 70,000 arrays deep",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Goes into the existing GripSpeed array, so the excess depth lies inside a value the
             // game uses, not under an unknown key.
             deepen(data / "dive" / "stats.json", "GripSpeed");
             return validate(data);
         },
         1,
         {"dive/stats.json: nests arrays and objects deeper than 256 levels", lastFileChecked}},
        {14,
         "a run on dive stats 70,000 arrays deep",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             deepen(data / "dive" / "stats.json", "GripSpeed");
             // The same broken file as in the case before, but met by a run of a level instead of
             // validate; it has to be refused with the same message.
             return std::vector<std::string>{"run",     "--data",   data.string(),
                                             "--scene", "Garden01", "--frames",
                                             "2",       "--prefs",  ":memory:"};
         },
         1,
         {"dive/stats.json: nests arrays and objects deeper than 256 levels"}},
        {15,
         "menu texts, goal table and notification settings 70,000 arrays deep",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Without a key, deepen adds an entry named "deep" at the start of each file. All
             // four are broken in one copy and all four must be named, so the first one may not
             // end the checking.
             for (const char* file : {"menu/texts.json", "tables/goals.json", "tables/looks.json",
                                      "services/notifications.json"})
                 deepen(data / file);
             return validate(data);
         },
         1,
         {"menu/texts.json: nests arrays", "tables/goals.json: nests arrays",
          "tables/looks.json: nests arrays", "services/notifications.json: nests arrays",
          lastFileChecked}},
        {16,
         "a gift time of 100,000 numbers is cut short",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             std::string zeros = "0";
             for (int i = 1; i < 100000; ++i) zeros += ",0";
             const fs::path file = data / "services" / "notifications.json";
             std::string text = test::readBytes(file.string());
             // 17 is the length of "giftMinutes": 30 with its quotes. If the shipped value
             // changes, find() no longer hits and replace() throws std::out_of_range, so the two
             // have to be changed together. An array is no number, hence the range message, whose
             // 10080 is the limit in NotificationSettings.cpp.
             text.replace(text.find("\"giftMinutes\": 30"), 17, "\"giftMinutes\": [" + zeros + "]");
             write(file, text);
             return validate(data);
         },
         1,
         {"notifications.json: giftMinutes: expected a number above 0 and at most 10080, got "
          "[0,0,0",
          lastFileChecked},
         false,
         [](const fs::path&, const Outcome& o) { EXPECT_LT(o.err.size(), 2000u); }},
        {24,
         "a generated note that is not a text, in a data file and in a scene",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The text searched for is the whole note as it stands in the shipped file, so a
             // reworded note has to be changed here as well.
             replaceIn(data / "profile" / "CharacterManager.json",
                       "\"generated\": \"tools/character/generate.py from "
                       "data/tables/character.json: edit "
                       "the table, not this file\"",
                       "\"generated\": 5");
             // Replaces only the opening of the entry: "generated": "x" becomes "generated": null,
             // "note": "x". The old text ends up under another key and the file stays valid JSON.
             replaceIn(data / "levels" / "Garden01.json", "\"generated\": \"",
                       "\"generated\": null, \"note\": \"");
             return validate(data);
         },
         1,
         {"CharacterManager.json: generated: expected a text naming the program that writes the "
          "file",
          "Garden01.json: generated: expected a text naming the program that writes the file",
          lastFileChecked}},
        {33,
         "a date endpoint that is no web address",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The entry is present and is a text; only its scheme is wrong.
             write(data / "services" / "dateEndpoint.json", R"({"url": "file:///etc/passwd"})");
             return validate(data);
         },
         1,
         {"dateEndpoint.json: url: expected an http:// or https:// address, got "
          "\"file:///etc/passwd\"",
          lastFileChecked}},
        {38,
         "menu texts without a key the game asks for",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Renaming the key removes it for the game without disturbing the commas around it.
             replaceIn(data / "menu" / "texts.json", "\"levelWord\"", "\"levelWordGone\"");
             return validate(data);
         },
         1,
         {"menu/texts.json: levelWord: missing", lastFileChecked}},
        {39,
         "list texts of the wrong type",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // One file with two faults: tutorial has the wrong type and soon is absent, which the
             // message shows as "nothing". Both must be reported.
             write(data / "menu" / "listTexts.json", R"({"tutorial": 5})");
             return validate(data);
         },
         1,
         {"menu/listTexts.json: tutorial: expected six non-empty texts, got 5",
          "menu/listTexts.json: soon: expected six non-empty texts, got nothing", lastFileChecked}},
        {41,
         "a prefab that places itself twice",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Followed without a stop, the two placements would double the objects at every
             // level.
             write(
                 data / "prefabs" / "Loop.json",
                 R"({"root": {"name": "L", "children": [{"prefab": "Loop"}, {"prefab": "Loop"}]}})");
             return validate(data);
         },
         1,
         {"prefab \"Loop\" includes itself (Loop > Loop)", lastFileChecked},
         false,
         [](const fs::path&, const Outcome& o) {
             EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 3)
                 << "one line each, and the count";
         }},
        {42,
         "a prefab that places itself three times, through another",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Other stands first among the children, so one way back to Loop leads through a
             // second prefab, and the message has to spell out that chain.
             write(
                 data / "prefabs" / "Loop.json",
                 R"({"root": {"name": "L", "children": [{"prefab": "Other"}, {"prefab": "Loop"}, {"prefab": "Loop"}]}})");
             write(data / "prefabs" / "Other.json",
                   R"({"root": {"children": [{"prefab": "Loop"}]}})");
             return validate(data);
         },
         1,
         {"includes itself (Loop > Other > Loop)", lastFileChecked}},
        {43,
         "prefabs that each place the next twice",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Twice0 to Twice15 each place the next one twice and Twice16 ends the chain. None
             // includes itself, yet Twice0 unfolds to 2^16 = 65,536 copies of Twice16, above the
             // limit of 50000.
             for (int i = 0; i < 17; ++i) {
                 const std::string next = "Twice" + std::to_string(i + 1);
                 write(data / "prefabs" / ("Twice" + std::to_string(i) + ".json"),
                       i == 16 ? std::string(R"({"root": {}})")
                               : R"({"root": {"children": [{"prefab": ")" + next +
                                     R"("}, {"prefab": ")" + next + R"("}]}})");
             }
             return validate(data);
         },
         1,
         {"Twice0.json", "expands to more than 50000 objects", lastFileChecked}},
        {62,
         "a goal table of the --data folder",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The levels depend on this table, so one bad file affects 191 of them; they must
             // share a single line instead of filling the output.
             write(data / "tables" / "goals.json", "not a table");
             return validate(data);
         },
         1,
         {"data/tables/goals.json", "levels/City01.json and 190 other files: level: the goal table",
          lastFileChecked},
         false,
         [](const fs::path&, const Outcome& o) {
             // The build's own data folder may not appear in the errors, which shows that the
             // table was looked for in the copy.
             EXPECT_EQ(o.err.find(DIVER_DATA_DIR), std::string::npos) << o.err;
             EXPECT_LT(std::count(o.err.begin(), o.err.end(), '\n'), 8) << "the levels in one line";
         }},
        {63,
         "a look table without looks",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Valid JSON this time, with the right key but a number where an object belongs. The
             // table's own fault and the levels that depend on it are reported separately.
             write(data / "tables" / "looks.json", R"({"looks": 5})");
             return validate(data);
         },
         1,
         {"data/tables/looks.json: expected an object \"looks\" of the maps' looks",
          "levels/City01.json and 190 other files: level: look: tables/looks.json cannot be used",
          lastFileChecked}},
    };
}

}  // namespace badinputtest
