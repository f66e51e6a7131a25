/*
 * Runs the menu scene once, headless, and keeps the exit code, the JSON answer and the log text
 * for a test to query. runMenu() fills a MenuRun, whose methods then only read it. The JSON is
 * parsed only when the exit code is 0, so a test should check the code before it asks for settings
 * or shown objects.
 */
#pragma once

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runtime/CommandLine.h"
#include "app/runtime/HeadlessRunner.h"
#include "tests/support/TempDir.h"

namespace test {

struct MenuRun {
    int code = 0;
    nlohmann::json out;
    std::string err;

    // A key that was never stored reads as 0.
    int pref(const std::string& key) const {
        return out["prefs"].contains(key) ? out["prefs"][key].get<int>() : 0;
    }
    const nlohmann::json& show(const std::string& path) const { return out["show"][path]; }
    // The ownership keys ("Hair", "Hat" or "Outfit" and a number) that read 1 after the run.
    std::vector<std::string> ownedItems(const std::string& word) const {
        // The word must be followed by digits and nothing else: for "Hat", the key "Hat12" counts,
        // while "Hat" and "HatBox1" do not.
        std::vector<std::string> keys;
        for (auto& [key, value] : out["prefs"].items())
            if (key.size() > word.size() && key.rfind(word, 0) == 0 &&
                key.find_first_not_of("0123456789", word.size()) == std::string::npos && value == 1)
                keys.push_back(key);
        return keys;
    }
    int count(const std::string& needle) const {
        int n = 0;
        // The search moves on by one character, so overlapping matches count too: "aa" is found
        // twice in "aaa".
        for (size_t at = err.find(needle); at != std::string::npos; at = err.find(needle, at + 1))
            ++n;
        return n;
    }
};

// `diver run --scene Menu` on a new store with these options (each "--flag value" pair or flag).
inline MenuRun runMenu(const std::vector<std::string>& options, const std::string& script,
                       int frames) {
    // The folder and the store in it last until this function returns, so the result carries
    // everything a test needs.
    const test::TempDir dir;
    const std::string prefs = dir.file("prefs.sqlite");
    std::vector<std::string> args = {"run",
                                     "--scene",
                                     "Menu",
                                     "--prefs",
                                     prefs,
                                     "--set",
                                     "GraphicsQuestion=1",
                                     "--input",
                                     script,
                                     "--frames",
                                     std::to_string(frames),
                                     "--json"};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    // The desktop services log to std::clog; the run's errors join them.
    std::streambuf* kept = std::clog.rdbuf(err.rdbuf());
    MenuRun r;
    r.code = diver::runHeadless(diver::CommandLine::parse(args), out, err);
    std::clog.rdbuf(kept);
    r.err = err.str();
    if (r.code == 0) r.out = nlohmann::json::parse(out.str());
    return r;
}

}  // namespace test
