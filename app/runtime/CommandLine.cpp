/*
 * Turns the argument list into a CommandLine, or throws a UsageError that names the bad option or
 * value. parse() settles the command first, then walks the remaining arguments, and readOption()
 * pulls an option's value through a callback that moves the same index. Rules that span several
 * options are checked after the walk, so options may come in any order. The option table feeds
 * both the usage text and the test for known names, so a new option needs a row there as well as a
 * branch in readOption().
 */
#include "app/runtime/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

namespace diver {

namespace {

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "12x" leaves end short of the text's end and is refused. A leading "+" or space is refused too,
// and a number too large for int comes back as an error in ec.
int parseCount(const std::string& option, const std::string& v, int min) {
    int value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value < min)
        throw UsageError(option + ": \"" + v + "\" is not a whole number of at least " +
                         std::to_string(min));
    return value;
}

// "WxH", each side 1 to 8192 pixels.
void parseSize(const std::string& v, int& width, int& height) {
    // The split is at the first x. "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" for the
    // height, which fails because its parse stops at the second x. Width may already be
    // overwritten when the height fails, but the throw then abandons the command line being built.
    const size_t x = v.find('x');
    const auto side = [&](const std::string& part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 1 &&
               out <= 8192;
    };
    if (x == std::string::npos || !side(v.substr(0, x), width) || !side(v.substr(x + 1), height))
        throw UsageError("--size: \"" + v + "\" is not WIDTHxHEIGHT in pixels (1 to 8192 each)");
}

}  // namespace

PrefSetting parsePrefSetting(const std::string& text) {
    // The split is at the first "=", and a key must stand before it. "a=b=1" has the key a and the
    // value "b=1", which is then refused as a number.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw UsageError("--set: \"" + text + "\" is not KEY=VALUE");
    PrefSetting s;
    s.key = text.substr(0, eq);
    const std::string v = text.substr(eq + 1);
    const char* b = v.data();
    const char* e = v.data() + v.size();
    // The point alone decides the stored type: "5" is an int and "5.0" a float. An exponent
    // without a point, such as "1e3", goes to the int branch and is refused, because that parse
    // stops at the e.
    if (v.find('.') != std::string::npos) {
        s.isFloat = true;
        auto [end, ec] = std::from_chars(b, e, s.f);
        if (v.empty() || ec != std::errc() || end != e || !std::isfinite(s.f))
            throw UsageError("--set " + s.key + ": \"" + v + "\" is not a number");
    } else {
        auto [end, ec] = std::from_chars(b, e, s.i);
        if (v.empty() || ec != std::errc() || end != e)
            throw UsageError("--set " + s.key + ": \"" + v + "\" is not a whole number");
    }
    return s;
}

namespace {

// Every option, once: the usage text is made from this table and parse() knows no other.
struct OptionHelp {
    const char* option;  // with its value
    const char* commands;
    const char* help;
};

// Built once, on the first call. The order of the rows is the order in which usage() prints them,
// and the text up to a row's first space is the name that knownOption() matches.
const std::vector<OptionHelp>& optionTable() {
    static const std::vector<OptionHelp> table = {
        {"--scene NAME", "play run screenshot",
         "the scene to start in (default: the launch scene)"},
        {"--prefs PATH", "play run screenshot prefs",
         "the store file (default $XDG_DATA_HOME/diver/prefs.sqlite)"},
        {"--set KEY=VALUE", "play run screenshot",
         "a store value written first: an int, or a float with a point (repeatable)"},
        {"--seed N", "play run screenshot", "the random seed (default 1)"},
        {"--data DIR", "play run screenshot validate", "another data folder"},
        {"--clock YYYY-MM-DDTHH:MM:SS", "play run screenshot",
         "starts the wall clock there (UTC); it then runs 1/60 s per frame"},
        {"--endpoint MODE", "play run screenshot",
         "scripts the date endpoint: clock, fail, hang or text:STRING"},
        {"--endpoint-latency N", "play run screenshot",
         "frames until the scripted endpoint answers (default 1)"},
        {"--input SCRIPT", "play run screenshot", "scripted input events (below)"},
        {"--frames N", "play run screenshot",
         "frames to play (default: one past the last event; the window: until it is closed)"},
        {"--until-result", "run", "plays until the dive's result has shown"},
        {"--json", "run", "prints one JSON object: scene, frames, dive, prefs, show, services"},
        {"--show PATH", "run",
         "what an object shows: active, text, sprite, colour, fill (repeatable)"},
        {"--out FILE.png", "screenshot", "where the picture goes (required)"},
        {"--size WxH", "screenshot", "the picture in pixels (default 540x960)"},
        {"--frame-times FILE", "play",
         "writes each frame's time in ms, and prints p50, p95 and the worst frame at exit"},
    };
    return table;
}

bool knownOption(const std::string& name) {
    for (const OptionHelp& o : optionTable()) {
        const std::string_view option = o.option;
        // For "--seed N" the name is the part before the space. "--json" has no space, so find()
        // gives npos and substr() keeps the whole text.
        if (option.substr(0, option.find(' ')) == name) return true;
    }
    return false;
}

// Reads one option into cl; value takes the option's value. latency waits for --endpoint.
void readOption(CommandLine& cl, const std::string& a,
                const std::function<std::string(const std::string&)>& value,
                std::optional<int>& latency) {
    // This test comes before the branches, so an option handled below but absent from the table is
    // still refused.
    if (!knownOption(a)) throw UsageError("unknown option \"" + a + "\"");
    if (a == "--scene") {
        cl.scene = value(a);
        // An empty name would quietly mean the launch scene.
        if (cl.scene.empty()) throw UsageError("--scene: the name is empty");
    } else if (a == "--prefs") {
        cl.prefsPath = value(a);
        // An empty path would quietly mean the player's own store.
        if (cl.prefsPath.empty()) throw UsageError("--prefs: the path is empty");
    } else if (a == "--set") {
        cl.settings.push_back(parsePrefSetting(value(a)));
    } else if (a == "--input") {
        cl.input = value(a);
    } else if (a == "--frames") {
        cl.frames = parseCount(a, value(a), 0);
    } else if (a == "--until-result") {
        cl.untilResult = true;
    } else if (a == "--seed") {
        // The number passes through an int, so a seed can't exceed the int range although the
        // field has 64 bits.
        cl.seed = static_cast<uint64_t>(parseCount(a, value(a), 0));
    } else if (a == "--json") {
        cl.json = true;
    } else if (a == "--out") {
        cl.out = value(a);
    } else if (a == "--size") {
        parseSize(value(a), cl.width, cl.height);
    } else if (a == "--frame-times") {
        cl.frameTimes = value(a);
        if (cl.frameTimes.empty()) throw UsageError("--frame-times: the path is empty");
    } else if (a == "--data") {
        cl.dataDir = value(a);
        // Else every scene would be reported unknown, and nothing says why.
        if (std::error_code ec; !std::filesystem::is_directory(cl.dataDir, ec))
            throw UsageError("--data: \"" + cl.dataDir + "\" is not a folder");
    } else if (a == "--show") {
        cl.show.push_back(value(a));
    } else if (a == "--clock") {
        const std::string v = value(a);
        cl.clock = engine::parseDateTime(v);
        if (!cl.clock)
            throw UsageError("--clock: \"" + v +
                             "\" is not a date and time like 2025-03-01T12:00:00");
    } else if (a == "--endpoint") {
        const std::string v = value(a);
        cl.endpoint = engine::ScriptedEndpoint::parse(v);
        if (!cl.endpoint)
            throw UsageError("--endpoint: \"" + v + "\" is not clock, fail, hang or text:STRING");
    } else if (a == "--endpoint-latency") {
        // Held apart because --endpoint may come later on the line, and cl.endpoint has no script
        // to carry the latency until then.
        latency = parseCount(a, value(a), 1);
    } else {
        throw UsageError("unknown option \"" + a + "\"");
    }
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    size_t i = 0;
    // A first argument that starts with a dash is already an option, so the command is play and
    // the walk starts at index 0 instead of 1.
    if (!args.empty() && !args[0].starts_with("-")) {
        cl.command = args[0];
        i = 1;
    } else {
        cl.command = "play";
    }
    static const std::vector<std::string> commands = {"play", "run", "validate", "prefs",
                                                      "screenshot"};
    bool known = false;
    for (auto& c : commands) known |= c == cl.command;
    if (!known) throw UsageError("unknown command \"" + cl.command + "\"");

    // Moves the shared index onto the value, and the loop's own ++i then steps past it. With
    // "--seed 7 --json", the index goes from --seed to 7 here and to --json in the loop. The next
    // argument is taken whatever it looks like, even when it starts with a dash.
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
        return args[++i];
    };
    std::optional<int> latency;
    for (; i < args.size(); ++i) readOption(cl, args[i], value, latency);
    // By now all options are read, so a missing endpoint really was not given. The latency
    // replaces the one that the parsed script holds.
    if (latency) {
        if (!cl.endpoint) throw UsageError("--endpoint-latency needs --endpoint");
        cl.endpoint->latency = *latency;
    }
    if (cl.command == "prefs" && cl.prefsPath.empty()) throw UsageError("prefs needs --prefs PATH");
    if (cl.command == "screenshot" && cl.out.empty())
        throw UsageError("screenshot needs --out FILE.png");
    return cl;
}

std::string CommandLine::usage() {
    std::string text =
        "usage:\n"
        "  diver [OPTIONS]             play in a window (the mouse is the finger, Escape the back "
        "key)\n"
        "  diver run [OPTIONS]         play headless, frame by frame, and report what happened\n"
        "  diver screenshot [OPTIONS]  play headless and write the last frame as a picture\n"
        "  diver validate [--data DIR] check every data file\n"
        "  diver prefs --prefs PATH    print the store as JSON\n"
        "  diver --help                this text\n"
        "\n"
        "options (and the commands that take them):\n";
    for (const OptionHelp& o : optionTable()) {
        std::string line = "  " + std::string(o.option);
        // Pads the option to column 32, where the help text starts. "  --seed N" has 10 characters
        // and gets 22 spaces; an option too long for the column still keeps one space before its
        // help.
        line.resize(std::max<size_t>(line.size() + 1, 32), ' ');
        text += line + o.help + "\n" + std::string(32, ' ') + "(" + o.commands + ")\n";
    }
    text +=
        "\n"
        "input events (frames count from 1; separated by spaces or commas):\n"
        "  down@F up@F tap@F hold@F-G      the finger at the screen centre, or with :PATH at the\n"
        "                                  centre of that UI object (tap@30:Canvas/PauseButton)\n"
        "  click@F:PATH                    a click sent to the object itself, even when scrolled\n"
        "                                  out of view or covered\n"
        "  drag@F-G:PATH:DX,DY             press at the object's centre in frame F, move evenly "
        "by\n"
        "                                  DX,DY canvas units (y up), lift in frame G\n"
        "  back@F pause@F resume@F         the back key; the app paused and resumed\n"
        "  offline@F online@F              the scripted date endpoint off and on line\n"
        "  a path with spaces goes in double quotes: click@40:\"Canvas/List/Content/Map (1)\"\n";
    return text;
}

}  // namespace diver
