#include "app/runtime/InputScript.h"

#include <algorithm>
#include <charconv>

namespace diver {

namespace {

int parseFrame(const std::string& word, const std::string& digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 1)
        throw ScriptError("input script: \"" + word + "\": \"" + digits +
                          "\" is not a frame number (1 or more)");
    return value;
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::string word;
    std::vector<std::string> words;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);

    using Kind = ScriptEvent::Kind;
    for (const std::string& w : words) {
        const size_t at = w.find('@');
        if (at == std::string::npos)
            throw ScriptError("input script: \"" + w + "\": expected NAME@FRAME");
        const std::string name = w.substr(0, at);
        std::string rest = w.substr(at + 1);
        std::string target;
        if (const size_t colon = rest.find(':'); colon != std::string::npos) {
            target = rest.substr(colon + 1);
            rest = rest.substr(0, colon);
            if (target.empty())
                throw ScriptError("input script: \"" + w + "\": empty object path after ':'");
            if (name != "down" && name != "up" && name != "tap" && name != "press")
                throw ScriptError("input script: \"" + w +
                                  "\": only down, up and tap take an object");
        }
        auto add = [&](Kind k, int frame) { script.events_.push_back({k, frame, target, w}); };
        if (name == "down") {
            add(Kind::Down, parseFrame(w, rest));
        } else if (name == "up") {
            add(Kind::Up, parseFrame(w, rest));
        } else if (name == "tap" || name == "press") {
            const int f = parseFrame(w, rest);
            add(Kind::Down, f);
            add(Kind::Up, f);
        } else if (name == "hold") {
            const size_t dash = rest.find('-');
            if (dash == std::string::npos)
                throw ScriptError("input script: \"" + w + "\": expected hold@FROM-TO");
            const int from = parseFrame(w, rest.substr(0, dash));
            const int to = parseFrame(w, rest.substr(dash + 1));
            if (to < from)
                throw ScriptError("input script: \"" + w + "\": the hold ends before it starts");
            add(Kind::Down, from);
            add(Kind::Up, to);
        } else if (name == "back") {
            add(Kind::Back, parseFrame(w, rest));
        } else if (name == "pause") {
            add(Kind::Pause, parseFrame(w, rest));
        } else if (name == "resume") {
            add(Kind::Resume, parseFrame(w, rest));
        } else {
            throw ScriptError("input script: \"" + w + "\": unknown event \"" + name +
                              "\" (down, up, tap, hold, back, pause, resume)");
        }
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::vector<ScriptEvent> InputScript::eventsAt(int frame) const {
    std::vector<ScriptEvent> out;
    for (auto& e : events_)
        if (e.frame == frame) out.push_back(e);
    return out;
}

int InputScript::lastFrame() const {
    int last = 0;
    for (auto& e : events_) last = std::max(last, e.frame);
    return last;
}

}  // namespace diver
