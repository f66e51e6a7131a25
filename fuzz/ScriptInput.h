#pragma once

#include "app/runtime/CommandLine.h"
#include "app/runtime/InputScript.h"
#include "fuzz/FuzzInputs.h"

namespace fuzz {

// The first part is an input script, each line of the second a command line argument. A bad one
// must end in its own error type; a good script's frames must be usable for the run's length.
inline void scriptInput(std::string_view input) {
    const auto files = parts(input);
    try {
        const diver::InputScript script = diver::InputScript::parse(files[0]);
        for (const auto& e : script.events())
            if (e.frame < 1 || e.frame > diver::InputScript::maxFrame) finding();
    } catch (const diver::ScriptError&) {
    }
    if (files.size() < 2) return;
    std::vector<std::string> args;
    size_t start = 0;
    const std::string& text = files[1];
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    try {
        diver::CommandLine::parse(args);
    } catch (const diver::UsageError&) {
    }
}

}  // namespace fuzz
