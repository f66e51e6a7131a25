/*
 * Turns the text of an input script into events and answers which of them fall in a given frame.
 * The text is cut into words, each word is split into name, frames, path and extra, and parse
 * checks those pieces and builds events sorted by frame. A malformed word throws ScriptError, so a
 * script comes back only when no word failed. eventsAt relies on the sort for its search, and
 * works out a drag's moves and lift from the stored press instead of keeping them.
 */
#include "app/runtime/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace diver {

namespace {

[[noreturn]] void failWord(const std::string& word, const std::string& why) {
    throw ScriptError("input script: \"" + word + "\": " + why);
}

// The whole of digits must be one integer: "12x" fails because reading stops early, a number too
// large for int fails through ec, and the empty frame of "tap@" is refused too.
int parseFrame(const std::string& word, const std::string& digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 1 ||
        value > InputScript::maxFrame)
        failWord(word, "\"" + digits + "\" is not a frame number (1 to " +
                           std::to_string(InputScript::maxFrame) + ")");
    return value;
}

// Far past any screen, and far from where float steps get coarse.
constexpr float maxUnits = 100000.0f;

float parseUnits(const std::string& word, const std::string& text) {
    float value = 0.0f;
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars takes a minus sign but no plus, so "+40" is read from its second character.
    if (!text.empty() && *b == '+') ++b;
    auto [end, ec] = std::from_chars(b, e, value);
    // The comparison is negated so that NaN, which from_chars can read from "nan", fails it too;
    // infinity fails as being past the limit.
    if (text.empty() || ec != std::errc() || end != e || !(std::abs(value) <= maxUnits))
        failWord(word, "\"" + text + "\" is not a number of canvas units (up to " +
                           std::to_string(static_cast<int>(maxUnits)) + " either way)");
    return value;
}

// "F-G" with G not before F.
std::pair<int, int> parseRange(const std::string& word, const std::string& text,
                               const std::string& form) {
    // The first dash splits the text, so "45-120" gives 45 and 120. Equal ends such as "45-45"
    // pass here; the caller decides whether they are allowed.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) failWord(word, "expected " + form);
    const int from = parseFrame(word, text.substr(0, dash));
    const int to = parseFrame(word, text.substr(dash + 1));
    if (to < from) failWord(word, "it ends before it starts");
    return {from, to};
}

bool separator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Words of the script; separators inside double quotes belong to the word, and so does the one
// comma between a drag's DX and DY.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, dragComma = false;
    int colons = 0;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
        colons = 0;
        dragComma = false;
    };
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ':') {
            ++colons;
        } else if (!quoted && separator(c)) {
            // In drag@50-70:Canvas/List:0,-300 two colons have gone by when the comma comes, so it
            // stays in the word; a second comma would end it. Colons inside quotes are not
            // counted, so a quoted path cannot shift this.
            if (c == ',' && word.starts_with("drag@") && colons >= 2 && !dragComma) {
                dragComma = true;
            } else {
                flush();
                continue;
            }
        }
        word += c;
    }
    if (quoted) failWord(word, "the quote is not closed");
    flush();
    return words;
}

struct Parts {
    std::string name, frames, path, extra;
    bool hasPath = false;
};

// NAME@FRAMES[:PATH[:EXTRA]], where PATH may be quoted and only a drag has EXTRA.
Parts splitEvent(const std::string& w) {
    Parts p;
    const size_t at = w.find('@');
    if (at == std::string::npos) failWord(w, "expected NAME@FRAME");
    p.name = w.substr(0, at);
    const size_t colon = w.find(':', at);
    p.frames = w.substr(at + 1, colon == std::string::npos ? std::string::npos : colon - at - 1);
    if (w.substr(0, colon).find('"') != std::string::npos)
        failWord(w, "a quote belongs around the object path only");
    if (colon == std::string::npos) return p;
    p.hasPath = true;
    std::string rest = w.substr(colon + 1);
    const bool drag = p.name == "drag";
    if (!rest.empty() && rest[0] == '"') {
        // The closing quote is sure to be found: splitWords ends a word only outside quotes, so
        // its quotes come in pairs, and none stood before the colon.
        const size_t close = rest.find('"', 1);
        p.path = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            failWord(w, "the quoted path must end at ':' or at the end of the event");
        if (!rest.empty())
            p.extra = rest.substr(1);
        else if (drag)
            failWord(w, "expected drag@FROM-TO:PATH:DX,DY");
    } else {
        // A drag is cut at its last colon, so its unquoted path may itself contain colons. For
        // other events last stays npos and the whole rest is the path.
        const size_t last = drag ? rest.rfind(':') : std::string::npos;
        if (drag && last == std::string::npos) failWord(w, "expected drag@FROM-TO:PATH:DX,DY");
        p.path = rest.substr(0, last);
        if (last != std::string::npos) p.extra = rest.substr(last + 1);
        if (p.path.find('"') != std::string::npos)
            failWord(w, "a quote belongs around the whole object path");
    }
    if (p.path.empty()) failWord(w, "empty object path after ':'");
    return p;
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    using Kind = ScriptEvent::Kind;
    for (const std::string& w : splitWords(text)) {
        const Parts p = splitEvent(w);
        const std::string& name = p.name;
        const bool takesPath = name == "down" || name == "up" || name == "tap" || name == "press" ||
                               name == "click" || name == "drag";
        if (p.hasPath && !takesPath)
            failWord(w, "only down, up, tap, click and drag take an object");
        if (!p.hasPath && (name == "click" || name == "drag"))
            failWord(w, name == "click" ? "expected click@FRAME:PATH"
                                        : "expected drag@FROM-TO:PATH:DX,DY");
        // The returned pointer is good only until the next push_back into events_, which may move
        // the elements; finish with it before adding again.
        auto add = [&](Kind k, int frame) {
            ScriptEvent e;
            e.kind = k;
            e.frame = frame;
            e.target = p.path;
            e.text = w;
            script.events_.push_back(e);
            return &script.events_.back();
        };
        if (name == "down") {
            add(Kind::Down, parseFrame(w, p.frames));
        } else if (name == "up") {
            add(Kind::Up, parseFrame(w, p.frames));
        } else if (name == "tap" || name == "press") {
            // Both events share the frame; the stable sort below keeps the press first.
            const int f = parseFrame(w, p.frames);
            add(Kind::Down, f);
            add(Kind::Up, f);
        } else if (name == "hold") {
            auto [from, to] = parseRange(w, p.frames, "hold@FROM-TO");
            add(Kind::Down, from);
            add(Kind::Up, to);
        } else if (name == "click") {
            add(Kind::Click, parseFrame(w, p.frames));
        } else if (name == "drag") {
            auto [from, to] = parseRange(w, p.frames, "drag@FROM-TO:PATH:DX,DY");
            // Equal frames would also make eventsAt divide by zero when it works out the fraction.
            if (to == from) failWord(w, "a drag lifts in a later frame than it presses");
            const size_t comma = p.extra.find(',');
            if (comma == std::string::npos) failWord(w, "expected DX,DY after the path");
            const float dx = parseUnits(w, p.extra.substr(0, comma));
            const float dy = parseUnits(w, p.extra.substr(comma + 1));
            ScriptEvent* e = add(Kind::DragDown, from);
            // The index is taken before the push, so it equals the drag's place in drags_. The
            // copy is made last, once lift, dx and dy are set, since eventsAt builds the moves
            // from it.
            e->drag = static_cast<int>(script.drags_.size());
            e->lift = to;
            e->dx = dx;
            e->dy = dy;
            script.drags_.push_back(*e);
        } else if (name == "back") {
            add(Kind::Back, parseFrame(w, p.frames));
        } else if (name == "pause") {
            add(Kind::Pause, parseFrame(w, p.frames));
        } else if (name == "resume") {
            add(Kind::Resume, parseFrame(w, p.frames));
        } else if (name == "offline") {
            add(Kind::Offline, parseFrame(w, p.frames));
        } else if (name == "online") {
            add(Kind::Online, parseFrame(w, p.frames));
        } else {
            failWord(w, "unknown event \"" + name +
                            "\" (down, up, tap, hold, click, drag, back, pause, resume, offline, "
                            "online)");
        }
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::vector<ScriptEvent> InputScript::eventsAt(int frame) const {
    const auto byFrame = [](const ScriptEvent& e, int f) { return e.frame < f; };
    std::vector<ScriptEvent> out;
    for (auto e = std::lower_bound(events_.begin(), events_.end(), frame, byFrame);
         e != events_.end() && e->frame == frame; ++e)
        out.push_back(*e);
    // The press itself came from events_, so this covers the frames after it up to the lift. For
    // drag@50-70, frame 60 gives a DragMove with fraction 10 / 20 = 0.5 and frame 70 a DragUp with
    // fraction 1.
    for (const ScriptEvent& press : drags_) {
        if (frame <= press.frame || frame > press.lift) continue;
        ScriptEvent e = press;
        e.kind = frame == press.lift ? ScriptEvent::Kind::DragUp : ScriptEvent::Kind::DragMove;
        e.frame = frame;
        e.fraction =
            static_cast<float>(frame - press.frame) / static_cast<float>(press.lift - press.frame);
        out.push_back(e);
    }
    return out;
}

int InputScript::lastFrame() const {
    int last = 0;
    // lift stays 0 for events other than a drag's press, so it counts for drags alone: drag@50-70
    // gives 70. An empty script gives 0.
    for (auto& e : events_) last = std::max({last, e.frame, e.lift});
    return last;
}

}  // namespace diver
