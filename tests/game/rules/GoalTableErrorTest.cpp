/*
 * Spoils copies of the real goal table and checks that the parser reports each mistake with its
 * exact place and value. A parameterised case edits one thing through a function, parses the
 * result and compares the one problem it gets part by part. Separate tests cover the message text,
 * two mistakes found in one pass, and loading from disk through a temporary file. The cases
 * address rows and slots by index, so they depend on the order of the real table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels/rules/GoalTable.h"
#include "tests/game/rules/RealTable.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace {

using game::GoalTable;
using game::GoalTableError;
using game::GoalTableProblem;
using nlohmann::json;

// Read and parsed on first use, then shared. Callers take a copy before they spoil anything, since
// the static document outlives each test and a change to it would reach the later ones.
const json& realDoc() {
    static const json doc = [] {
        std::ifstream in(rulestest::goalsPath());
        return json::parse(in);
    }();
    return doc;
}

// The reference points into doc, so writing through it edits that copy. On a mutable json array an
// index past the end adds null rows instead of failing, so the index must name an existing row.
json& rowAt(json& doc, int index) {
    return doc["levels"][static_cast<std::size_t>(index)];
}

// One mistake in an otherwise sound table and the one problem it must produce.
struct BadRow {
    const char* what;
    // Edits the test's own copy in place, before it is parsed.
    std::function<void(json&)> spoil;
    // The scene name as it stands after the edit: when the scene is changed to Garden7, Garden7 is
    // expected here. A row that is no object has no scene and goes by its index, as in #6.
    std::string row;
    // Counted from 0 like the slots array; -1 when the problem belongs to the row or the table and
    // not to one slot.
    int slot;
    // Empty when no single field is to blame, as for a row that is a bare number or a table that
    // ends early.
    std::string field;
    // JSON text keeps the types apart: the number 250 would be 250, while the string is expected
    // with its quotes.
    std::string value;  // as JSON text; empty when missing
};

class Malformed : public testing::TestWithParam<BadRow> {};

TEST_P(Malformed, NamesFileRowSlotFieldAndValue) {
    const BadRow& c = GetParam();
    json doc = realDoc();
    c.spoil(doc);
    try {
        GoalTable::parse(doc, "goals.json");
        // Reached when parse returns without throwing, which for a spoiled table is the failure.
        FAIL() << c.what << ": accepted";
    } catch (const GoalTableError& e) {
        // Must be fatal, because front() on an empty list is undefined. A count above 1 would mean
        // that one mistake set off follow-up problems.
        ASSERT_EQ(e.problems().size(), 1u) << c.what << "\n" << e.what();
        const GoalTableProblem& p = e.problems().front();
        EXPECT_EQ(p.file, "goals.json") << c.what;
        EXPECT_EQ(p.row, c.row) << c.what;
        EXPECT_EQ(p.slot, c.slot) << c.what;
        EXPECT_EQ(p.field, c.field) << c.what;
        EXPECT_EQ(p.value, c.value) << c.what;
        // The wording is left open here; MessageNamesEveryPart pins it for one case.
        EXPECT_FALSE(p.reason.empty()) << c.what;
    }
}

// Rows by index: 0 Garden01, 1 Garden02, 2 Garden03, 3 Garden04, 6 Garden07, 9 Garden10.
INSTANTIATE_TEST_SUITE_P(
    GoalTable, Malformed,
    testing::Values(
        BadRow{"unknown kind", [](json& d) { rowAt(d, 6)["slots"][2]["kind"] = "flightDuk"; },
               "Garden07", 2, "kind", "\"flightDuk\""},
        BadRow{"kind not a string", [](json& d) { rowAt(d, 6)["slots"][0]["kind"] = 3; },
               "Garden07", 0, "kind", "3"},
        BadRow{"kind missing", [](json& d) { rowAt(d, 6)["slots"][0].erase("kind"); }, "Garden07",
               0, "kind", ""},
        BadRow{"value missing", [](json& d) { rowAt(d, 0)["slots"][0].erase("value"); }, "Garden01",
               0, "value", ""},
        BadRow{"score above range", [](json& d) { rowAt(d, 1)["slots"][0]["value"] = 4000; },
               "Garden02", 0, "value", "4000"},
        BadRow{"score below range", [](json& d) { rowAt(d, 1)["slots"][0]["value"] = 249; },
               "Garden02", 0, "value", "249"},
        BadRow{"score as text", [](json& d) { rowAt(d, 1)["slots"][0]["value"] = "250"; },
               "Garden02", 0, "value", "\"250\""},
        BadRow{"flips off the half steps", [](json& d) { rowAt(d, 2)["slots"][1]["value"] = 1.3; },
               "Garden03", 1, "value", "1.3"},
        BadRow{"flips above 5", [](json& d) { rowAt(d, 2)["slots"][1]["value"] = 5.5; }, "Garden03",
               1, "value", "5.5"},
        BadRow{"entry grade not whole", [](json& d) { rowAt(d, 0)["slots"][1]["value"] = 2.5; },
               "Garden01", 1, "value", "2.5"},
        BadRow{"entry grade 10", [](json& d) { rowAt(d, 0)["slots"][1]["value"] = 10; }, "Garden01",
               1, "value", "10"},
        BadRow{"value on a kind without one", [](json& d) { rowAt(d, 3)["slots"][1]["value"] = 1; },
               "Garden04", 1, "value", "1"},
        BadRow{"cone count 0", [](json& d) { rowAt(d, 11)["slots"][1]["value"] = 0; }, "Garden12",
               1, "value", "0"},
        BadRow{"cone count past any level",
               [](json& d) { rowAt(d, 11)["slots"][1]["value"] = 5000; }, "Garden12", 1, "value",
               "5000"},
        BadRow{"unknown slot field", [](json& d) { rowAt(d, 3)["slots"][0]["vlaue"] = 2; },
               "Garden04", 0, "vlaue", "2"},
        BadRow{"star count and slots differ", [](json& d) { rowAt(d, 0)["stars"] = 3; }, "Garden01",
               -1, "stars", "3"},
        BadRow{"star count out of range",
               [](json& d) {
                   // Count and slots are cut together so that they still agree. Changing the count
                   // alone would be a mismatch, as in the case above, and not a count out of
                   // range.
                   rowAt(d, 0)["stars"] = 1;
                   rowAt(d, 0)["slots"].erase(1);
               },
               "Garden01", -1, "stars", "1"},
        BadRow{"flag read but not declared", [](json& d) { rowAt(d, 9)["flags"] = json::array(); },
               "Garden10", 3, "flags", "\"throughRing\""},
        BadRow{"flag declared but never read",
               [](json& d) { rowAt(d, 0)["flags"] = json::array({"inTrash"}); }, "Garden01", -1,
               "flags", "\"inTrash\""},
        BadRow{"unknown flag", [](json& d) { rowAt(d, 0)["flags"] = json::array({"throughRng"}); },
               "Garden01", -1, "flags", "\"throughRng\""},
        BadRow{"flag twice",
               [](json& d) {
                   // The name is a known flag and slot 3 of this row reads it, as the undeclared
                   // flag case shows, so the repetition is the one thing left to report.
                   rowAt(d, 9)["flags"] = json::array({"throughRing", "throughRing"});
               },
               "Garden10", -1, "flags", "\"throughRing\""},
        BadRow{"a two-ring level's ring read from the single flag",
               [](json& d) {
                   // The row goes on declaring throughRing2, which no slot reads once this kind is
                   // changed. The problem is therefore the leftover flag, reported for the row
                   // with slot -1 and not for slot 0.
                   rowAt(d, 17)["slots"][0]["kind"] = "ringFlag";  // Garden18
               },
               "Garden18", -1, "flags", "\"throughRing2\""},
        BadRow{"scene does not match its level", [](json& d) { rowAt(d, 6)["scene"] = "Garden7"; },
               "Garden7", -1, "scene", "\"Garden7\""},
        BadRow{"unknown map", [](json& d) { rowAt(d, 6)["map"] = "Moon"; }, "Garden07", -1, "map",
               "\"Moon\""},
        BadRow{"level beyond the map", [](json& d) { rowAt(d, 30)["level"] = 32; }, "Garden31", -1,
               "level", "32"},
        BadRow{"unknown row field", [](json& d) { rowAt(d, 0)["star"] = 2; }, "Garden01", -1,
               "star", "2"},
        BadRow{"a row left out", [](json& d) { d["levels"].erase(static_cast<std::size_t>(6)); },
               "Garden08", -1, "scene", "\"Garden08\""},
        BadRow{"a row twice",
               [](json& d) { d["levels"].insert(d["levels"].begin() + 7, d["levels"][6]); },
               "Garden07", -1, "scene", "\"Garden07\""},
        BadRow{"a row that is no object", [](json& d) { rowAt(d, 6) = 7; }, "#6", -1, "", "7"},
        BadRow{"two cone stars",
               [](json& d) {
                   // Slot 1 of this row already holds the cone goal whose count the cone cases
                   // change, so the repeat is reported at the later slot, 4.
                   rowAt(d, 11)["slots"][4] = {{"kind", "cones"}, {"value", 3}};
               },
               "Garden12", 4, "kind", "\"cones\""},
        BadRow{"the table cut short", [](json& d) { d["levels"].erase(d["levels"].size() - 1); },
               "Ice32", -1, "", ""}),
    [](const auto& c) { return test::caseName(c.index, c.param.what); });

TEST(GoalTable, MessageNamesEveryPart) {
    json doc = realDoc();
    rowAt(doc, 6)["slots"][2]["kind"] = "flightDuk";
    try {
        GoalTable::parse(doc, "data/tables/goals.json");
        FAIL() << "accepted";
    } catch (const GoalTableError& e) {
        // Pins the order of the parts: file, row, slot, field, value, reason. The file appears as
        // it was passed to parse, folders included.
        EXPECT_STREQ(e.what(),
                     "data/tables/goals.json: row Garden07, slot 2, field kind, value "
                     "\"flightDuk\": unknown star kind");
    }
}

TEST(GoalTable, ReportsEveryProblemAtOnce) {
    json doc = realDoc();
    rowAt(doc, 0)["slots"][0]["kind"] = "flip";
    // Garden has 31 levels in rows 0 to 30, so row 31 starts Harbour and row 40 is Harbour10. A
    // parser that stopped at the first mistake would miss this one.
    rowAt(doc, 40)["slots"][1]["value"] = 9000;
    try {
        GoalTable::parse(doc, "goals.json");
        FAIL() << "accepted";
    } catch (const GoalTableError& e) {
        ASSERT_EQ(e.problems().size(), 2u) << e.what();
        // Problems are expected in table order, whatever kind of mistake they are.
        EXPECT_EQ(e.problems()[0].row, "Garden01");
        EXPECT_EQ(e.problems()[1].row, "Harbour10");
    }
}

// Gives each test its own directory and a path inside it. dir_ has to be declared before path_,
// because members are initialised in declaration order and path_ is built from dir_.
class GoalTableFile : public testing::Test {
  protected:
    // The stream is a temporary, so the text is flushed and the file closed at the end of the
    // statement, before load opens it.
    void write(const std::string& text) { std::ofstream(path_) << text; }
    test::TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "goals.json";
};

TEST_F(GoalTableFile, BadJsonNamesTheFileAndLine) {
    write("{\n  \"levels\": [\n    {\"scene\": \"Garden01\",}\n  ]\n}\n");
    try {
        GoalTable::load(path_.string());
        FAIL() << "accepted";
    } catch (const GoalTableError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    }
}

TEST_F(GoalTableFile, MissingFileIsNamed) {
    try {
        // Nothing has been written in this test, so the path leads to no file.
        GoalTable::load(path_.string());
        FAIL() << "accepted";
    } catch (const GoalTableError& e) {
        EXPECT_NE(std::string(e.what()).find(path_.string()), std::string::npos) << e.what();
    }
}

TEST_F(GoalTableFile, LoadsWhatParseAccepts) {
    // Dumping the parsed table and loading it again takes the same content through the disk, so
    // load and parse must agree on it.
    write(realDoc().dump());
    const GoalTable table = GoalTable::load(path_.string());
    EXPECT_EQ(table.rows().size(), 191u);
    // A star key joins the scene name, the word Star and the number passed in: Western17 with 4
    // gives Western17Star4.
    EXPECT_EQ(table.find("Western17")->starKey(4), "Western17Star4");
}

}  // namespace
