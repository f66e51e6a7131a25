// Inputs from outside that once crashed the game or fooled it: each must now end in a clear
// error. The game runs as its own process, so an abort or a stack overflow shows as a signal.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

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

// Runs build/bin/diver.
Outcome diver(const std::vector<std::string>& args, const fs::path& scratch, const Child& child) {
    const std::string outFile = (scratch / "stdout").string(),
                      errFile = (scratch / "stderr").string();
    const std::string exe = std::string(DIVER_BIN_DIR) + "/diver";
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (child.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(126);
        if (child.fileSizeLimit > 0) {
            // A write past the limit then fails with EFBIG, as on a full disk, instead of a signal.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{child.fileSizeLimit, child.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        }
        if (!child.dataHome.empty()) setenv("XDG_DATA_HOME", child.dataHome.c_str(), 1);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    Outcome o;
    int status = 0;
    // Only a hang is stopped here: a sanitizer build on a busy machine takes tens of seconds to
    // validate a whole data copy, and the test's own time limit stays the outer bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    o.exited = WIFEXITED(status);
    o.code = o.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    o.out = test::readBytes(outFile);
    o.err = test::readBytes(errFile);
    return o;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    test::writeBytes(file.string(), text);
}

// A copy of the real data, so every other file is valid.
fs::path dataCopy(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::copy(DIVER_DATA_DIR, data, fs::copy_options::recursive);
    // Checked after the broken file, to show validation goes on.
    write(data / "scenes" / "ZZZ.json", R"({"objects": [{"name": "Last", "bogus": 1}]})");
    return data;
}

std::vector<std::string> validate(const fs::path& data) {
    return {"validate", "--data", data.string()};
}

std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

std::string blobKeyStore(const fs::path& dir) {
    const std::string path = (dir / "prefs.sqlite").string();
    {
        engine::Prefs prefs(path);
        prefs.setInt("Coins", 5);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "INSERT INTO prefs VALUES(x'426c6f624b6579', 'int', 1)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    return path;
}

std::vector<std::string> folderListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Nests a value 70,000 arrays deep into the file: in the array of key, or as a key of its own.
void deepen(const fs::path& file, const std::string& key = {}) {
    std::string text = test::readBytes(file.string());
    const std::string deep = nested("[", "1", "]", 70000);
    const std::string at = "\"" + key + "\": [";
    if (!key.empty() && text.find(at) != std::string::npos)
        text.insert(text.find(at) + at.size(), deep + ",");
    else
        text.insert(text.find('{') + 1, "\"deep\": " + deep + ",");
    write(file, text);
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = test::readBytes(file.string());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    write(file, text);
}

// Validate on a copy of the data with one text in one file replaced.
std::vector<std::string> validateEdited(const fs::path& dir, const fs::path& file,
                                        const std::string& from, const std::string& to) {
    const auto data = dataCopy(dir);
    replaceIn(data / file, from, to);
    return validate(data);
}

// The menu on a scripted clock and endpoint: a press on the gift button, then on Accept.
std::vector<std::string> giftRun(const std::string& endpoint, std::vector<std::string> extra) {
    std::vector<std::string> args{"run",
                                  "--scene",
                                  "Menu",
                                  "--prefs",
                                  ":memory:",
                                  "--clock",
                                  "2025-03-01T12:00:00",
                                  "--endpoint",
                                  endpoint,
                                  "--input",
                                  "tap@5:Canvas/GiftButton tap@10:Canvas/GiftMenu/Label/Accept",
                                  "--frames",
                                  "40",
                                  "--json",
                                  "--set",
                                  "GraphicsQuestion=1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

struct BadCase {
    const char* name;
    // Prepares the files in dir and returns the arguments.
    std::function<std::vector<std::string>(const fs::path& dir)> setup;
    int code;
    std::vector<std::string> errHas;
    bool unprivileged = false;
    std::function<void(const fs::path& dir, const Outcome&)> check = nullptr;
    Child child = {};
};

const std::string lastFileChecked = "ZZZ.json: Last: bogus: unknown object field";

// The line about the file names it once.
std::function<void(const fs::path&, const Outcome&)> namesFileOnce(std::string file) {
    return [file](const fs::path&, const Outcome& o) {
        const size_t at = o.err.find(file);
        ASSERT_NE(at, std::string::npos) << o.err;
        const std::string line = o.err.substr(at, o.err.find('\n', at) - at);
        EXPECT_EQ(line.find(file, file.size()), std::string::npos) << line;
    };
}

std::vector<std::string> runArgs(const fs::path& dir, std::vector<std::string> extra) {
    write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
    std::vector<std::string> args{"run", "--data", (dir / "d").string(), "--prefs",
                                  (dir / "prefs.sqlite").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// A store the game wrote, with Coins at 5.
std::string goodStore(const fs::path& file) {
    fs::create_directories(file.parent_path());
    engine::Prefs prefs(file.string());
    prefs.setInt("Coins", 5);
    return file.string();
}

void sql(const std::string& path, const char* statement) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the file itself holds, read by a second process's connection.
std::string storedCoins(const fs::path& file) {
    const std::string path = file.string();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    std::string coins = "none";
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coins'", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
        coins = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return coins;
}

bool anythingAside(const fs::path& dir) {
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A connection of another process that holds the write lock until the run has ended.
sqlite3* lockHolder = nullptr;

// A run that writes one frame (Coins=7) to the store at dir/store/prefs.sqlite.
std::vector<std::string> storeRun(const fs::path& dir) {
    return runArgs(dir, {"--scene", "A", "--set", "Coins=7", "--json", "--prefs",
                         (dir / "store" / "prefs.sqlite").string()});
}

// The run's lost frame is reported, and the file still holds what it held.
void lostOneFrame(const fs::path& dir, const Outcome& o) {
    EXPECT_NE(o.out.find("\"Coins\": 7"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"saved\": false"), std::string::npos) << o.out;
    EXPECT_EQ(storedCoins(dir / "store" / "prefs.sqlite"), "5");
    EXPECT_FALSE(anythingAside(dir));
}

// Something at the store's path that is not the game's to touch: refused, nothing renamed.
BadCase refused(const char* name, std::function<void(const fs::path& file)> make, std::string says,
                std::string dataHome = {}) {
    return {
        name,
        [make, dataHome](const fs::path& dir) {
            fs::create_directories(dir / "store");
            make(dir / "store" / "prefs.sqlite");
            if (dataHome.empty()) return storeRun(dir);
            fs::rename(dir / "store", dir / "xdg");
            fs::create_directories(dir / "xdg" / "diver");
            fs::rename(dir / "xdg" / "prefs.sqlite", dir / "xdg" / "diver" / "prefs.sqlite");
            write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
            return std::vector<std::string>{"run", "--data", (dir / "d").string(), "--scene", "A"};
        },
        1,
        {"prefs: ", std::move(says), "nothing was changed"},
        false,
        [](const fs::path& dir, const Outcome& o) {
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(anythingAside(dir));
            EXPECT_EQ(folderListing(dir / (fs::exists(dir / "store") ? "store" : "xdg/diver")),
                      std::vector<std::string>{"prefs.sqlite"});
        },
        {.dataHome = dataHome}};
}

const BadCase badCases[] = {
    {"a run whose scene does not load",
     [](const fs::path& dir) {
         write(dir / "d" / "scenes" / "Broken.json", R"({"objects": [{"name": "A", "bogus": 1}]})");
         return runArgs(dir, {"--scene", "Broken", "--json"});
     },
     1,
     {"scene \"Broken\" failed to load", "Broken.json: A: bogus: unknown object field"},
     false,
     [](const fs::path&, const Outcome& o) { EXPECT_EQ(o.out, ""); }},
    {"a tap at the largest int frame",
     [](const fs::path& dir) {
         return runArgs(dir, {"--scene", "A", "--input", "tap@2147483647"});
     },
     2,
     {"\"tap@2147483647\": \"2147483647\" is not a frame number (1 to 5184000)"}},
    {"a hold to the largest int frame",
     [](const fs::path& dir) {
         return runArgs(dir, {"--scene", "A", "--input", "hold@5-2147483647"});
     },
     2,
     {"\"hold@5-2147483647\": \"2147483647\" is not a frame number"}},
    {"an empty prefs path",
     [](const fs::path& dir) {
         return runArgs(dir, {"--scene", "A", "--prefs", ""});
     },
     2,
     {"--prefs: the path is empty"}},
    {"a number too big for a double",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "scenes" / "Huge.json",
               R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
         return validate(data);
     },
     1,
     {"Huge.json", "1e400", lastFileChecked}},
    {"an override path that is a number",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(
             data / "scenes" / "Num.json",
             R"({"objects": [{"prefab": "StarSlot", "overrides": [{"path": 5, "set": {"active": false}}]}]})");
         return validate(data);
     },
     1,
     {"Num.json: Star: overrides: \"path\" must be an object path, got 5", lastFileChecked}},
    {"a folder where a level file should be",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         fs::create_directory(data / "levels" / "Garden99.json");
         return validate(data);
     },
     1,
     {"Garden99.json: is not a file", lastFileChecked}},
    // A run reads sound and look files only when it plays or shows them; validate reads them all.
    {"a sound file cut short",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         fs::resize_file(data / "sounds" / "click1.wav", 30);
         return validate(data);
     },
     1,
     {"sounds/click1.wav: not a sound file", lastFileChecked}},
    {"a look's figure file that is not glTF",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "meshes" / "figures" / "character" / "Hair3.glb", "glTF");
         return validate(data);
     },
     1,
     {"character/Hair3.glb: not a readable glTF file", lastFileChecked}},
    {"a prefab name with a NUL",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "scenes" / "Nul.json", R"({"objects": [{"prefab": "Star\u0000Slot"}]})");
         return validate(data);
     },
     1,
     {"Nul.json", "unknown prefab", lastFileChecked}},
    {"objects nested 20,000 deep",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "scenes" / "Deep.json",
               R"({"objects": [)" + nested(R"({"name": "A", "children": [)", "{}", "]}", 20000) +
                   "]}");
         return validate(data);
     },
     1,
     {"Deep.json", "deeper than", lastFileChecked}},
    {"a wrong-typed value 100,000 arrays deep",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "scenes" / "DeepValue.json",
               R"({"objects": [{"name": "A", "tag": )" + nested("[", "1", "]", 100000) + "}]}");
         return validate(data);
     },
     1,
     {"DeepValue.json", "deeper than", lastFileChecked}},
    {"a wrong-typed value of 100,000 numbers is cut short",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         std::string zeros = "0";
         for (int i = 1; i < 100000; ++i) zeros += ",0";
         write(data / "scenes" / "Wide.json",
               R"({"objects": [{"name": "A", "tag": [)" + zeros + "]}]}");
         return validate(data);
     },
     1,
     {"Wide.json: A: tag: expected a string, got [0,0,0", lastFileChecked},
     false,
     [](const fs::path&, const Outcome& o) { EXPECT_LT(o.err.size(), 2000u); }},
    {"GripSpeed of the dive stats 70,000 arrays deep",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         deepen(data / "dive" / "stats.json", "GripSpeed");
         return validate(data);
     },
     1,
     {"dive/stats.json: nests arrays and objects deeper than 256 levels", lastFileChecked}},
    {"a run on dive stats 70,000 arrays deep",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         deepen(data / "dive" / "stats.json", "GripSpeed");
         return std::vector<std::string>{"run",      "--data", data.string(), "--scene", "Garden01",
                                         "--frames", "2",      "--prefs",     ":memory:"};
     },
     1,
     {"dive/stats.json: nests arrays and objects deeper than 256 levels"}},
    {"menu texts, goal table and notification settings 70,000 arrays deep",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         for (const char* file : {"menu/texts.json", "tables/goals.json", "tables/looks.json",
                                  "services/notifications.json"})
             deepen(data / file);
         return validate(data);
     },
     1,
     {"menu/texts.json: nests arrays", "tables/goals.json: nests arrays",
      "tables/looks.json: nests arrays", "services/notifications.json: nests arrays",
      lastFileChecked}},
    {"a gift time of 100,000 numbers is cut short",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         std::string zeros = "0";
         for (int i = 1; i < 100000; ++i) zeros += ",0";
         const fs::path file = data / "services" / "notifications.json";
         std::string text = test::readBytes(file.string());
         text.replace(text.find("\"giftMinutes\": 30"), 17, "\"giftMinutes\": [" + zeros + "]");
         write(file, text);
         return validate(data);
     },
     1,
     {"notifications.json: giftMinutes: expected a number above 0 and at most 10080, got [0,0,0",
      lastFileChecked},
     false,
     [](const fs::path&, const Outcome& o) { EXPECT_LT(o.err.size(), 2000u); }},
    {"a gift time of 1e29 minutes",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "services" / "notifications.json", "\"giftMinutes\": 30",
                   "\"giftMinutes\": 1e29");
         return validate(data);
     },
     1,
     {"notifications.json: giftMinutes: expected a number above 0 and at most 10080, got 1e+29",
      lastFileChecked}},
    {"a jump power of 1.8e19",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "dive" / "stats.json", "123.5", "1.8e19");
         return validate(data);
     },
     1,
     {"stats.json: JumpPower[0]: expected a number above 0 and at most 1500, got 1.8e+19",
      lastFileChecked}},
    {"a trick tipping at 1e29 degrees a second",
     [](const fs::path& dir) {
         return validateEdited(dir, "dive/tricks.json", "\"tipSpeed\": 100", "\"tipSpeed\": 1e29");
     },
     1,
     {"tricks.json: tricks[11]: tipSpeed: expected a number from 0.1 to 3600, got 1e+29",
      lastFileChecked}},
    {"a star bonus past what an int holds",
     [](const fs::path& dir) {
         return validateEdited(dir, "tables/payout.json", "20", "4294967296");
     },
     1,
     {"payout.json: starBonus: expected a whole number from 0 to 1000, got 4294967296",
      lastFileChecked},
     false,
     namesFileOnce("payout.json")},
    {"a cone sound at a volume of 1e29",
     [](const fs::path& dir) {
         return validateEdited(dir, "tables/obstacles.json", "\"volume\": 0.6", "\"volume\": 1e29");
     },
     1,
     {"obstacles.json: cones.Garden12.volume: expected a number from 0 to 1, got 1e+29",
      lastFileChecked},
     false,
     namesFileOnce("obstacles.json")},
    {"a map opening at level 1e29",
     [](const fs::path& dir) {
         return validateEdited(dir, "menu/maps.json", "\"minLevel\": 10", "\"minLevel\": 1e29");
     },
     1,
     {"maps.json: Harbour: minLevel: expected a whole number from 0 to 1000, got 1e+29",
      lastFileChecked}},
    {"a skin colour channel of 1e29",
     [](const fs::path& dir) {
         return validateEdited(dir, "profile/CharacterManager.json", "[236,", "[1e29,");
     },
     1,
     {"CharacterManager.json: skinColor[0]: color: expected a colour [r, g, b, a] of bytes 0 to "
      "255",
      lastFileChecked}},
    {"a generated note that is not a text, in a data file and in a scene",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(
             data / "profile" / "CharacterManager.json",
             "\"generated\": \"tools/character/generate.py from data/tables/character.json: edit "
             "the table, not this file\"",
             "\"generated\": 5");
         replaceIn(data / "levels" / "Garden01.json", "\"generated\": \"",
                   "\"generated\": null, \"note\": \"");
         return validate(data);
     },
     1,
     {"CharacterManager.json: generated: expected a text naming the program that writes the file",
      "Garden01.json: generated: expected a text naming the program that writes the file",
      lastFileChecked}},
    {"a board 1e29 m high and an obstacle of negative size",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "levels/Garden05.json", "\"height\": 3.0", "\"height\": 1e29");
         replaceIn(data / "levels/Garden05.json", "\"scale\": [1.6, 1.6, 1.6]",
                   "\"scale\": [1.6, -1.6, 1.6]");
         return validate(data);
     },
     1,
     {"Garden05.json: level: board.height: expected a number from 1 to 100, got 1e+29",
      "Garden05.json: level.obstacles[0]: scale[1]: expected a number from 0.001 to 1000, got -1.6",
      lastFileChecked}},
    {"a board table row with a negative height",
     [](const fs::path& dir) {
         return validateEdited(dir, "tables/boards.json", "\"height\": 3.0", "\"height\": -3");
     },
     1,
     {"boards.json: levels[0]: height: expected a number from 1 to 100, got -3", lastFileChecked}},
    {"a piece of scenery of negative size",
     [](const fs::path& dir) {
         return validateEdited(dir, "tables/looks.json", "\"scale\": [1.4, 0.04, 34]",
                               "\"scale\": [1.4, -0.04, 34]");
     },
     1,
     {"looks.json: Garden.High[0]: scale[1]: expected a number from 0.001 to 1000, got -0.04",
      lastFileChecked}},
    {"a desktop icon 100000 pixels a side",
     [](const fs::path& dir) {
         return validateEdited(dir, "tables/desktopIcon.json", "[16,", "[100000,");
     },
     1,
     {"desktopIcon.json: sizes[0]: expected a whole number from 1 to 1024, got 100000",
      lastFileChecked}},
    {"a negative outfit price, said once, and a diver of negative mass",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "prefabs/OutfitList.json", "\"price\": 400", "\"price\": -400");
         replaceIn(data / "prefabs/Diver.json", "\"mass\": 13,", "\"mass\": -13,");
         return validate(data);
     },
     1,
     {"OutfitList.json: Content/Outfit (5): OutfitStats.price: expected a whole number from 0 to "
      "1000000, got -400",
      "Diver.json: Diver/Body: RigidBody.mass: expected a number from 0.001 to 100000, got -13",
      lastFileChecked},
     false,
     [](const fs::path&, const Outcome& o) {
         const std::string line = "OutfitStats.price";
         EXPECT_EQ(o.err.find(line), o.err.rfind(line)) << o.err;
     }},
    {"an object, a label, a font size, a level list's stars and a price out of their ranges",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "prefabs/Diver.json", "0,\n          0.92,", "0,\n          1e29,");
         replaceIn(data / "scenes/Menu.json", "[390, 520]", "[390, 1e29]");
         replaceIn(data / "scenes/Menu.json", "\"fontSize\": 180", "\"fontSize\": 100000");
         replaceIn(data / "prefabs/IceLabel.json", "\"starMin\": 2,", "\"starMin\": -2,");
         replaceIn(data / "prefabs/CharacterMenu.json", "\"pricePerLevel\": 25",
                   "\"pricePerLevel\": -25");
         return validate(data);
     },
     1,
     {"Diver.json: Diver/Body: position: [1]: expected a number from -100000 to 100000, got 1e+29",
      "Menu.json: Canvas/Scenery/High/Sun: RectTransform.anchoredPosition: [1]: expected a number "
      "from -100000 to 100000, got 1e+29",
      "Menu.json: Canvas/Title: Text.fontSize: expected a whole number from 1 to 1000, got 100000",
      "IceLabel.json: IceLabel/ScrollRect/Content/Ice02/.: IceStats.starMin: expected a whole "
      "number from 0 to 100000, got -2",
      "CharacterMenu.json: CharacterMenu/Label/Character/Label: PlayerStats.pricePerLevel: "
      "expected "
      "a whole number from 0 to 1000000, got -25",
      lastFileChecked}},
    {"a collider's vertex and an animation key far off",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "prefabs/Crate.json", "\"vertices\": [\n     [\n      -0.5,",
                   "\"vertices\": [\n     [\n      1e29,");
         replaceIn(data / "scenes/Launch.json", "{\"time\": 0.5, \"value\": [1.05, 1.05, 1]}",
                   "{\"time\": 0.5, \"value\": [1.05, 1e29, 1]}");
         return validate(data);
     },
     1,
     {"Crate.json: Crate: MeshCollider.vertices: [0]: [0]: expected a number from -100000 to "
      "100000, got 1e+29",
      "Launch.json: Canvas/Logo: Animator.controller: states: [0]: clip: tracks: [0]: keys: [1]: "
      "value: [1]: expected a number from -1000 to 1000, got 1e+29",
      lastFileChecked}},
    {"sprite shapes of a negative radius and a point far off",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "sprites/Coin.json", "\"radius\": 62", "\"radius\": -62");
         replaceIn(data / "sprites/Clothes.json", "[[18, 96]", "[[18, 1e29]");
         return validate(data);
     },
     1,
     {"Clothes.json: shapes[0].points[0]: [1]: expected a number from -10000 to 10000, got 1e+29",
      "Coin.json: shapes[0].radius: expected a number from 0 to 10000, got -62", lastFileChecked}},
    {"a date endpoint that is no web address",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "services" / "dateEndpoint.json", R"({"url": "file:///etc/passwd"})");
         return validate(data);
     },
     1,
     {"dateEndpoint.json: url: expected an http:// or https:// address, got \"file:///etc/passwd\"",
      lastFileChecked}},
    {"an empty scene name",
     [](const fs::path& dir) {
         return runArgs(dir, {"--scene", ""});
     },
     2,
     {"--scene: the name is empty"}},
    {"a data folder that is not there",
     [](const fs::path& dir) {
         return runArgs(dir, {"--data", (dir / "nowhere").string()});
     },
     2,
     {"--data: \"", "nowhere\" is not a folder"}},
    {"an endpoint answer with an invalid UTF-8 byte",
     [](const fs::path&) {
         return giftRun("text:3-1-2025/12:0:0\xff",
                        {"--set", "GiftYear=2025", "--set", "GiftMonth=3", "--set", "GiftDay=1"});
     },
     0,
     {},
     false,
     [](const fs::path&, const Outcome& o) {
         EXPECT_NE(o.out.find("\"answered\""), std::string::npos) << o.out.substr(0, 2000);
         EXPECT_EQ(o.out.find("\"Gift\": 1"), std::string::npos) << "nothing is collected";
         EXPECT_EQ(o.out.find("\"GiftHour\""), std::string::npos) << "nothing is stored";
     }},
    {"a stored gift time in 2090",
     [](const fs::path&) {
         return giftRun("clock",
                        {"--set", "GiftYear=2090", "--set", "GiftMonth=1", "--set", "GiftDay=1"});
     },
     0,
     {},
     false,
     [](const fs::path&, const Outcome& o) {
         EXPECT_NE(o.out.find("\"Gift\": 1"), std::string::npos) << "the gift is collectable";
         EXPECT_NE(o.out.find("\"GiftYear\": 2025"), std::string::npos) << o.out.substr(0, 2000);
     }},
    {"menu texts without a key the game asks for",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "menu" / "texts.json", "\"levelWord\"", "\"levelWordGone\"");
         return validate(data);
     },
     1,
     {"menu/texts.json: levelWord: missing", lastFileChecked}},
    {"list texts of the wrong type",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "menu" / "listTexts.json", R"({"tutorial": 5})");
         return validate(data);
     },
     1,
     {"menu/listTexts.json: tutorial: expected six non-empty texts, got 5",
      "menu/listTexts.json: soon: expected six non-empty texts, got nothing", lastFileChecked}},
    {"a level reward of a fraction of a coin or past what an int holds",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         replaceIn(data / "tables" / "levelRewards.json",
                   "\"level\": 4, \"kind\": \"Coin\", \"amount\": 100",
                   "\"level\": 4, \"kind\": \"Coin\", \"amount\": 1.5");
         replaceIn(data / "tables" / "levelRewards.json", "\"amount\": 100}",
                   "\"amount\": 4294967296}");
         return validate(data);
     },
     1,
     {"tables/levelRewards.json: rewards[3]: amount: expected a whole number from 1 to 1000000, "
      "got 1.5",
      "tables/levelRewards.json: rewards[0]: amount: expected a whole number from 1 to 1000000, "
      "got 4294967296",
      lastFileChecked}},
    {"a prefab that places itself twice",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "prefabs" / "Loop.json",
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
    {"a prefab that places itself three times, through another",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(
             data / "prefabs" / "Loop.json",
             R"({"root": {"name": "L", "children": [{"prefab": "Other"}, {"prefab": "Loop"}, {"prefab": "Loop"}]}})");
         write(data / "prefabs" / "Other.json", R"({"root": {"children": [{"prefab": "Loop"}]}})");
         return validate(data);
     },
     1,
     {"includes itself (Loop > Other > Loop)", lastFileChecked}},
    {"prefabs that each place the next twice",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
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
    {"prefs in a folder that cannot be searched",
     [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         fs::permissions(dir / "locked", fs::perms::none);
         return std::vector<std::string>{"prefs", "--prefs",
                                         (dir / "locked" / "prefs.sqlite").string()};
     },
     1,
     {"prefs.sqlite\" cannot be reached: Permission denied"},
     true},
    {"a key stored as a blob",
     [](const fs::path& dir) {
         return std::vector<std::string>{"prefs", "--prefs", blobKeyStore(dir)};
     },
     0,
     {"ignoring a row whose key is not text"},
     false,
     [](const fs::path& dir, const Outcome& o) {
         EXPECT_EQ(o.out, "{\"Coins\":5}\n");
         EXPECT_EQ(folderListing(dir), (std::vector<std::string>{"prefs.sqlite", "scratch"}))
             << "reading leaves no journal behind";
     }},
    {"a healthy store in a read-only folder",
     [](const fs::path& dir) {
         const fs::path ro = dir / "ro";
         fs::create_directory(ro);
         {
             engine::Prefs prefs((ro / "prefs.sqlite").string());
             prefs.setInt("Coins", 5);
         }
         write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
         if (geteuid() == 0) {
             for (const fs::path& p : {ro, ro / "prefs.sqlite"})
                 EXPECT_EQ(chown(p.c_str(), nobody, nobody), 0);
         }
         fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
         return std::vector<std::string>{"run", "--data",  (dir / "d").string(),          "--scene",
                                         "A",   "--prefs", (ro / "prefs.sqlite").string()};
     },
     0,
     {"prefs.sqlite cannot be written (the folder ", "/ro cannot be written)"},
     true,
     [](const fs::path& dir, const Outcome& o) {
         EXPECT_EQ(o.err.find("corrupt"), std::string::npos) << o.err;
         EXPECT_EQ(folderListing(dir / "ro"), std::vector<std::string>{"prefs.sqlite"});
     }},
    {"prefs on a corrupt store",
     [](const fs::path& dir) {
         fs::create_directory(dir / "store");
         write(dir / "store" / "prefs.sqlite", "this is no database, but long enough to be read\n");
         return std::vector<std::string>{"prefs", "--prefs",
                                         (dir / "store" / "prefs.sqlite").string()};
     },
     1,
     {"prefs.sqlite\" is damaged or unreadable: file is not a database"},
     false,
     [](const fs::path& dir, const Outcome&) {
         EXPECT_EQ(folderListing(dir / "store"), std::vector<std::string>{"prefs.sqlite"});
         EXPECT_EQ(test::readBytes((dir / "store" / "prefs.sqlite").string()),
                   "this is no database, but long enough to be read\n");
     }},
    {"a full disk at start-up (a file size limit of 16 KiB)",
     [](const fs::path& dir) {
         goodStore(dir / "store" / "prefs.sqlite");
         return storeRun(dir);
     },
     1,
     {"store/prefs.sqlite cannot be written (disk I/O error); playing on in memory from what it "
      "holds",
      "prefs: 1 frame of preferences not saved to "},
     false,
     lostOneFrame,
     {.fileSizeLimit = 16384}},
    {"a lock held to the end of the run",
     [](const fs::path& dir) {
         const std::string path = goodStore(dir / "store" / "prefs.sqlite");
         sqlite3_open(path.c_str(), &lockHolder);
         sqlite3_exec(lockHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         return storeRun(dir);
     },
     1,
     {"could not save this frame's preferences (database is locked)",
      "prefs: 1 frame of preferences not saved to "},
     false,
     [](const fs::path& dir, const Outcome& o) {
         sqlite3_close(lockHolder);
         lostOneFrame(dir, o);
     }},
    {"a trigger that refuses updates",
     [](const fs::path& dir) {
         sql(goodStore(dir / "store" / "prefs.sqlite"),
             "CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
         return storeRun(dir);
     },
     1,
     {"(refused); will try again", "prefs: 1 frame of preferences not saved to "},
     false,
     lostOneFrame},
    {"a read-only store file",
     [](const fs::path& dir) {
         const std::string path = goodStore(dir / "store" / "prefs.sqlite");
         fs::permissions(dir / "store", fs::perms::all);
         fs::permissions(path,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return storeRun(dir);
     },
     1,
     {"prefs.sqlite cannot be written (the file ", "from what it holds",
      "1 frame of preferences not saved"},
     true,
     lostOneFrame},
    refused(
        "a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"),
    refused(
        "a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "is a FIFO"),
    refused(
        "a symbolic link to a store",
        [](const fs::path& f) {
            fs::create_symlink(goodStore(f.parent_path().parent_path() / "real.sqlite"), f);
        },
        "is a symbolic link"),
    {"a device",
     [](const fs::path& dir) {
         return runArgs(dir, {"--scene", "A", "--set", "Coins=7", "--prefs", "/dev/null"});
     },
     1,
     {"prefs: /dev/null is a device, not a preferences store; nothing was changed"},
     false,
     [](const fs::path&, const Outcome&) {
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
         EXPECT_FALSE(fs::exists("/dev/null.corrupt-"));
     }},
    refused(
        "someone's notes", [](const fs::path& f) { write(f, R"({"notes": ["keep me"]})"); },
        "prefs.sqlite is not a SQLite database"),
    refused(
        "another program's database",
        [](const fs::path& f) { sql(f.string(), "CREATE TABLE t(x); INSERT INTO t VALUES(1)"); },
        "is a database of another schema (tables t)"),
    refused(
        "a store of a newer schema",
        [](const fs::path& f) { sql(goodStore(f), "PRAGMA user_version=7"); },
        "another schema (schema version 7, this game writes 1)"),
    refused(
        "a damaged store at a named path",
        [](const fs::path& f) {
            write(f, "SQLite format 3" + std::string(1, '\0') + std::string(4000, 'x'));
        },
        "is damaged ("),
    refused(
        "a folder at the game's own place", [](const fs::path& f) { fs::create_directory(f); },
        "is a folder", "xdg"),
    {"a corrupt store at the game's own place",
     [](const fs::path& dir) {
         write(dir / "xdg" / "diver" / "prefs.sqlite", "this is no database, but long enough\n");
         write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
         return std::vector<std::string>{"run", "--data", (dir / "d").string(), "--scene", "A"};
     },
     0,
     {"prefs.sqlite is corrupt (file is not a database); moved it to "},
     false,
     [](const fs::path& dir, const Outcome&) { EXPECT_TRUE(anythingAside(dir / "xdg")); },
     {.dataHome = "xdg"}},
    {"a goal table of the --data folder",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "tables" / "goals.json", "not a table");
         return validate(data);
     },
     1,
     {"data/tables/goals.json", "levels/City01.json and 190 other files: level: the goal table",
      lastFileChecked},
     false,
     [](const fs::path&, const Outcome& o) {
         EXPECT_EQ(o.err.find(DIVER_DATA_DIR), std::string::npos) << o.err;
         EXPECT_LT(std::count(o.err.begin(), o.err.end(), '\n'), 8) << "the levels in one line";
     }},
    {"a look table without looks",
     [](const fs::path& dir) {
         const auto data = dataCopy(dir);
         write(data / "tables" / "looks.json", R"({"looks": 5})");
         return validate(data);
     },
     1,
     {"data/tables/looks.json: expected an object \"looks\" of the maps' looks",
      "levels/City01.json and 190 other files: level: look: tables/looks.json cannot be used",
      lastFileChecked}},
};

// One test per case, so the cases run side by side and each has its own time limit.
class BadInput : public ::testing::TestWithParam<size_t> {};

TEST_P(BadInput, EndsInAClearError) {
    const BadCase& c = badCases[GetParam()];
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const fs::path scratch = dir.path() / "scratch";
    fs::create_directory(scratch);
    fs::permissions(scratch, fs::perms::all);
    const auto args = c.setup(dir.path());
    Child child = c.child;
    child.unprivileged = child.unprivileged || c.unprivileged;
    if (!child.dataHome.empty()) child.dataHome = (dir.path() / child.dataHome).string();
    const Outcome o = diver(args, scratch, child);
    // Leave nothing that the clean-up cannot remove.
    const auto reopen = [&] {
        for (auto& e : fs::recursive_directory_iterator(
                 dir.path(), fs::directory_options::skip_permission_denied))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        for (const char* sub : {"locked", "ro"})
            if (fs::exists(dir.path() / sub))
                fs::permissions(dir.path() / sub, fs::perms::owner_all, fs::perm_options::add);
    };
    if (!o.exited) reopen();
    ASSERT_TRUE(o.exited) << "signal " << -o.code << "\n" << o.err.substr(0, 2000);
    EXPECT_EQ(o.code, c.code) << o.err.substr(0, 2000);
    for (const std::string& text : c.errHas)
        EXPECT_NE(o.err.find(text), std::string::npos) << text << "\n" << o.err.substr(0, 2000);
    if (c.check) c.check(dir.path(), o);
    reopen();
}

std::string badCaseName(const ::testing::TestParamInfo<size_t>& info) {
    return test::caseName(info.param, badCases[info.param].name);
}

INSTANTIATE_TEST_SUITE_P(Each, BadInput, ::testing::Range<size_t>(0, std::size(badCases)),
                         badCaseName);

}  // namespace
