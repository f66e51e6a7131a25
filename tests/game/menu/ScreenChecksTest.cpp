// The three screen checks of `diver validate`: each reports a small broken screen and finds
// nothing in the shipped data.
#include <gtest/gtest.h>

#include "app/runtime/Validation.h"
#include "tests/support/DataCopy.h"

namespace {

// A canvas of one white panel and the texts given, as a prefab.
std::string screen(const std::string& texts) {
    // The raw string stops inside the panel's children array, so texts must be one or more JSON
    // objects separated by commas. The panel's anchors stretch it over the whole canvas, which
    // puts white behind each text.
    return R"({"root": {"name": "Broken", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [255, 255, 255, 255], "plain": true}],
        "children": [)" +
           texts + "]}]}}";
}

// The size and colour are JSON arrays in text form. The value goes in unescaped, so a quote or
// backslash in it would break the JSON. Without six the text has no LanguageManager and counts as
// fixed.
std::string text(const std::string& name, const std::string& value, const std::string& size,
                 const std::string& colour, const std::string& six = "") {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "sizeDelta": )" +
           size + R"(},
        {"type": "Text", "text": ")" +
           value + R"(", "fontSize": 40, "alignment": "MiddleCentre", "color": )" + colour + "}" +
           (six.empty() ? "" : R"(, {"type": "LanguageManager", "languageText": )" + six + "}") +
           "]}";
}

const std::string dark = "[20, 40, 70, 255]";

// A tricks list of one entry whose price the code colours from the list's field.
std::string tricksList(const std::string& priceColour) {
    const std::string rect = R"({"type": "RectTransform", "sizeDelta": [600, 300]})";
    // The price text itself is dark and readable. Only priceColor carries the colour under test,
    // so a contrast report must come from the loader's field and not from the text's own colour.
    return R"({"name": "List", "components": [)" + rect +
           R"(, {"type": "TricksLoader", "label1": "trickEntry", "label2": "trickEntryFramed",
             "priceColor": )" +
           priceColour + R"(}], "children": [{"name": "ScrollRect", "components": [)" + rect +
           R"(], "children": [{"name": "Content", "components": [)" + rect +
           R"(], "children": [{"name": "Entry", "components": [)" + rect + "], \"children\": [" +
           text("Text (1)", "100", "[600, 100]", dark) + "]}]}]}]}";
}

// The position in the list is the language number, counted from 0: EINSTELLUNGEN is the sixth word
// and so is reported as language 5.
const std::string sixWords =
    R"(["SETTINGS", "DEFINIÇÕES", "AJUSTES", "IMPOSTAZIONI", "PARAMÈTRES", "EINSTELLUNGEN"])";

std::vector<std::string> messages(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& p : diver::validateData(dir)) out.push_back(p.message());
    return out;
}

// The comparison adds 0 or 1, so a message that holds the part twice still counts once.
size_t count(const std::vector<std::string>& all, const std::string& part) {
    size_t n = 0;
    for (auto& m : all) n += m.find(part) != std::string::npos;
    return n;
}

struct BrokenScreen {
    const char* name;
    std::string texts;
    const char* reason;
};

TEST(ScreenChecks, EachReportsItsBrokenScreenAndPassesTheShippedData) {
    // The shipped data is the same for each case, so it is validated once, before the loop.
    const std::vector<std::string> shipped = messages(DIVER_DATA_DIR);
    // A reason is only a part of the expected message, and other problems of the same screen are
    // not counted against the case. White on white gives 1.00:1 because both colours are equally
    // bright. The faded text has an alpha of 60 out of 255, so it is mostly the white panel that
    // shows.
    const BrokenScreen cases[] = {
        {"a text with no language entry", text("Title", "Hello", "[600, 100]", dark),
         "\"Hello\" at Broken/Panel/Title is a fixed text with no language entry"},
        // 150 x 60 units hold "SETTINGS" shrunk, but not "EINSTELLUNGEN" even at 60 % of 40.
        {"a word too long for its rectangle",
         text("Button", "SETTINGS", "[150, 60]", dark, sixWords),
         "\"EINSTELLUNGEN\" (language 5) does not fit Broken/Panel/Button"},
        {"two lines in a one-line rectangle", text("Tile", "LIVELLO 10", "[130, 40]", dark),
         "\"LIVELLO 10\" (language 0) does not fit"},
        {"white on white", text("Label", "OK", "[600, 100]", "[255, 255, 255, 255]"),
         "\"OK\" at Broken/Panel/Label stands out from what is behind it by 1.00:1"},
        {"faded text", text("Faded", "42", "[600, 100]", "[20, 40, 70, 60]"),
         "\"42\" at Broken/Panel/Faded stands out"},
        {"a faded colour the code gives a text", tricksList("[20, 40, 70, 25]"),
         "TricksLoader.priceColor: \"100\" at Content/Entry/Text (1) stands out"},
    };
    for (const BrokenScreen& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps the shipped files unchanged and the cases apart.
        test::DataCopy data;
        data.write("prefabs/Broken.json", screen(c.texts));
        // Exactly one is required, so a problem reported twice fails as well as one that is
        // missed.
        EXPECT_EQ(count(messages(data.dir()), c.reason), 1u) << c.reason;
        EXPECT_EQ(count(shipped, c.reason), 0u);
    }
    for (const char* clean : {"no language entry", "does not fit", "stands out", "does not reach"})
        EXPECT_EQ(count(shipped, clean), 0u) << clean;
}

TEST(ScreenChecks, ATextTheLanguageChangeDoesNotReachIsReported) {
    test::DataCopy data;
    // The comma goes with the path, which keeps the list valid JSON; otherwise the test would meet
    // a parse error instead of the missing entry.
    data.replace("scenes/Menu.json", "\"/Canvas/Loading/Text\",", "");
    EXPECT_EQ(count(messages(data.dir()),
                    "Canvas/Loading/Text: LanguageManager: the language change does not reach"),
              1u);
}

}  // namespace
