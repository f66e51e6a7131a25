#pragma once

// Inputs from outside that once crashed the game or fooled it: each must now end in a clear
// error. The game runs as its own process, so an abort or a stack overflow shows as a signal.
// The cases are listed by what goes bad, one file each; BadInputTest.cpp runs them all.
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace badinputtest {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

struct Outcome {
    bool exited = false;  // false: killed by a signal, or timed out
    int code = -1;
    std::string out, err;
};

// How the child process is run, beyond its arguments.
struct Child {
    // Drops root first, so folder permissions hold.
    bool unprivileged = false;
    // A full disk: no file may grow past this many bytes (0: no limit).
    rlim_t fileSizeLimit = 0;
    // XDG_DATA_HOME, to play at the game's own store location.
    std::string dataHome;
};

struct BadCase {
    // Leads the test's name, so a case keeps its name in whichever file it is listed.
    int number;
    const char* name;
    // Prepares the files in dir and returns the arguments.
    std::function<std::vector<std::string>(const fs::path& dir)> setup;
    int code;
    std::vector<std::string> errHas;
    bool unprivileged = false;
    std::function<void(const fs::path& dir, const Outcome&)> check = nullptr;
    Child child = {};
};

std::vector<BadCase> runInputCases();
std::vector<BadCase> dataFileCases();
std::vector<BadCase> dataValueCases();
std::vector<BadCase> prefsStoreCases();

// Validation goes on past a broken file: the copy's last scene is checked after it.
inline const std::string lastFileChecked = "ZZZ.json: Last: bogus: unknown object field";

void write(const fs::path& file, const std::string& text);
void replaceIn(const fs::path& file, const std::string& from, const std::string& to);
// A copy of the real data, so every other file is valid.
fs::path dataCopy(const fs::path& dir);
std::vector<std::string> validate(const fs::path& data);
// A run of dir/d, which holds an empty scene A, on the store dir/prefs.sqlite.
std::vector<std::string> runArgs(const fs::path& dir, std::vector<std::string> extra);

}  // namespace badinputtest
