/*
 * Turns prefab JSON into text in two layouts. prefabText goes through write, which breaks a value
 * over several lines only when its dense form is too long. framedPrefabText goes through
 * writeFramed and writeList, which call each other and open objects by the keys they hold,
 * whatever their length. Both layouts take their one-line parts from flat and end with a newline.
 */
#include "game/menu/PrefabText.h"

#include <sstream>

namespace game {

using Json = nlohmann::ordered_json;

namespace {

// nlohmann writes ":" and "," without a blank; keep the files' usual look.
std::string flat(const Json& j) {
    const std::string dense = j.dump(-1, ' ', false);
    std::string spaced;
    bool inString = false;
    for (size_t i = 0; i < dense.size(); ++i) {
        const char c = dense[i];
        spaced += c;
        if (c == '"' && (i == 0 || dense[i - 1] != '\\')) inString = !inString;
        // The separator is already copied, so the blank lands behind it: {"a":[1,2]} becomes {"a":
        // [1, 2]}.
        if (!inString && (c == ',' || c == ':')) spaced += ' ';
    }
    return spaced;
}

void write(std::ostringstream& out, const Json& j, int indent) {
    // Measures the dense dump plus the indent. The key in front and the blanks from flat are not
    // counted, so 120 decides when to break and is no strict line width.
    if (!j.is_structured() || j.empty() || j.dump(-1, ' ', false).size() + indent <= 120) {
        out << flat(j);
        return;
    }
    const std::string pad(indent + 2, ' ');
    const bool object = j.is_object();
    out << (object ? "{\n" : "[\n");
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out << pad;
        // Dumping the key as a JSON string gives it its quotes and escapes.
        if (object) out << Json(it.key()).dump() << ": ";
        write(out, it.value(), indent + 2);
        out << (n + 1 < j.size() ? ",\n" : "\n");
    }
    out << std::string(indent, ' ') << (object ? "}" : "]");
}

void writeFramed(std::ostringstream& out, const Json& j, int indent);

// Gives each entry its own line; an empty list still takes two lines, one for each bracket.
void writeList(std::ostringstream& out, const Json& list, int indent) {
    const std::string pad(indent + 2, ' ');
    out << "[\n";
    for (size_t n = 0; n < list.size(); ++n) {
        out << pad;
        writeFramed(out, list[n], indent + 2);
        out << (n + 1 < list.size() ? ",\n" : "\n");
    }
    out << std::string(indent, ' ') << "]";
}

void writeFramed(std::ostringstream& out, const Json& j, int indent) {
    // A placed prefab stays on one line even if it has components. A component has neither
    // "components" nor "root" as a rule, so it stays flat too.
    const bool opened =
        j.is_object() && !j.contains("prefab") && (j.contains("components") || j.contains("root"));
    if (!opened) {
        out << flat(j);
        return;
    }
    const std::string pad(indent + 2, ' ');
    out << "{\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out << pad << Json(it.key()).dump() << ": ";
        if (it.key() == "root")
            writeFramed(out, it.value(), indent + 2);
        else if ((it.key() == "components" || it.key() == "children") && it.value().is_array())
            writeList(out, it.value(), indent + 2);
        else
            out << flat(it.value());
        out << (n + 1 < j.size() ? ",\n" : "\n");
    }
    out << std::string(indent, ' ') << "}";
}

}  // namespace

std::string prefabText(const Json& prefab) {
    std::ostringstream out;
    write(out, prefab, 0);
    out << "\n";
    return out.str();
}

std::string framedPrefabText(const Json& prefab) {
    std::ostringstream out;
    writeFramed(out, prefab, 0);
    out << "\n";
    return out.str();
}

}  // namespace game
