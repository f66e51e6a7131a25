// A preferences store that cannot be reached, read or written, or that is not the game's: the
// run says so, and a file that is not the game's own is never changed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/app/BadInput.h"
#include "tests/support/TempDir.h"

namespace badinputtest {

namespace {

// The game's own class makes the table first, then plain SQL adds a row that the class's setters,
// which take text keys, are not used for. The inner scope ends the first Prefs before the second
// connection opens.
std::string blobKeyStore(const fs::path& dir) {
    const std::string path = (dir / "prefs.sqlite").string();
    {
        engine::Prefs prefs(path);
        prefs.setInt("Coins", 5);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The x'...' literal is a blob, and SQLite keeps it as one even in a text column, so the key
    // read back is not text.
    sqlite3_exec(db, "INSERT INTO prefs VALUES(x'426c6f624b6579', 'int', 1)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    return path;
}

// The names are sorted because a directory is walked in no fixed order. Comparing the whole list
// also shows a journal or a renamed file that a run left behind.
std::vector<std::string> folderListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A store the game wrote, with Coins at 5.
std::string goodStore(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The Prefs goes out of scope on return, before the caller alters, locks or write-protects the
    // file.
    engine::Prefs prefs(file.string());
    prefs.setInt("Coins", 5);
    return file.string();
}

// A missing file is created by the open, which the case of another program's database relies on,
// but its folder must already exist. One call may hold several statements, split by semicolons.
void sql(const std::string& path, const char* statement) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The error text belongs to the connection, so it is read before the close.
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the file itself holds, read by a second process's connection.
std::string storedCoins(const fs::path& file) {
    const std::string path = file.string();
    sqlite3* db = nullptr;
    // Opening read-only means that the check cannot create a missing store and so hide that it was
    // lost.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    // This stays "none" when the table or the row is missing, which differs from any stored number
    // and so fails a comparison with "5".
    std::string coins = "none";
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coins'", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
        coins = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The text column's memory lasts until the statement is finalized, so it was copied into the
    // string first. The statement must go before the connection, which sqlite3_close would
    // otherwise refuse to close.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return coins;
}

// A store that was set aside is known by ".corrupt-" in its new name, at any depth below dir.
bool anythingAside(const fs::path& dir) {
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A connection of another process that holds the write lock until the run has ended.
sqlite3* lockHolder = nullptr;

// A run that writes one frame (Coins=7) to the store at dir/store/prefs.sqlite.
std::vector<std::string> storeRun(const fs::path& dir) {
    // This --prefs comes after the one runArgs puts in and must take its place. The value 7
    // differs from the 5 that goodStore writes, so a check can tell whether the frame reached the
    // file.
    return runArgs(dir, {"--scene", "A", "--set", "Coins=7", "--json", "--prefs",
                         (dir / "store" / "prefs.sqlite").string()});
}

// The run's lost frame is reported, and the file still holds what it held.
void lostOneFrame(const fs::path& dir, const Outcome& o) {
    // The run's output must show the new 7 and admit that it was not saved, while the file still
    // holds the old 5. Together they show that play went on in memory and the loss was not hidden.
    EXPECT_NE(o.out.find("\"Coins\": 7"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"saved\": false"), std::string::npos) << o.out;
    EXPECT_EQ(storedCoins(dir / "store" / "prefs.sqlite"), "5");
    EXPECT_FALSE(anythingAside(dir));
}

// Something at the store's path that is not the game's to touch: refused, nothing renamed.
BadCase refused(int number, const char* name, std::function<void(const fs::path& file)> make,
                std::string says, std::string dataHome = {}) {
    return {
        number,
        name,
        [make, dataHome](const fs::path& dir) {
            // The folder is made here, so make has just to put its object at the path it is given.
            fs::create_directories(dir / "store");
            make(dir / "store" / "prefs.sqlite");
            // An empty dataHome means the store is named on the command line; otherwise the object
            // is moved to where the game looks by itself.
            if (dataHome.empty()) return storeRun(dir);
            // With "xdg" the object goes from store/prefs.sqlite to xdg/prefs.sqlite and then to
            // xdg/diver/prefs.sqlite. Renaming works for whatever kind of object make created, and
            // leaves it alone in its last folder.
            fs::rename(dir / "store", dir / "xdg");
            fs::create_directories(dir / "xdg" / "diver");
            fs::rename(dir / "xdg" / "prefs.sqlite", dir / "xdg" / "diver" / "prefs.sqlite");
            // runArgs is not used here because it adds --prefs, and the game's own place is tried
            // without that argument.
            write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
            return std::vector<std::string>{"run", "--data", (dir / "d").string(), "--scene", "A"};
        },
        1,
        {"prefs: ", std::move(says), "nothing was changed"},
        false,
        [](const fs::path& dir, const Outcome& o) {
            // Empty output shows that the run stopped before it printed a result.
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(anythingAside(dir));
            // The store folder is gone after the move, so its presence tells the two layouts
            // apart. The single name rules out a journal as well as a renamed copy.
            EXPECT_EQ(folderListing(dir / (fs::exists(dir / "store") ? "store" : "xdg/diver")),
                      std::vector<std::string>{"prefs.sqlite"});
        },
        {.dataHome = dataHome}};
}

}  // namespace

std::vector<BadCase> prefsStoreCases() {
    return {
        {44,
         "prefs in a folder that cannot be searched",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             // With no permissions the folder cannot even be searched. Root would pass regardless,
             // so the case asks for an unprivileged child.
             fs::permissions(dir / "locked", fs::perms::none);
             return std::vector<std::string>{"prefs", "--prefs",
                                             (dir / "locked" / "prefs.sqlite").string()};
         },
         1,
         {"prefs.sqlite\" cannot be reached: Permission denied"},
         true},
        {45,
         "a key stored as a blob",
         [](const fs::path& dir) {
             // The odd row is skipped with a warning and the rest is still printed, so the command
             // ends with 0.
             return std::vector<std::string>{"prefs", "--prefs", blobKeyStore(dir)};
         },
         0,
         {"ignoring a row whose key is not text"},
         false,
         [](const fs::path& dir, const Outcome& o) {
             EXPECT_EQ(o.out, "{\"Coins\":5}\n");
             // The scratch folder is in the list because the test makes it in dir before the setup
             // runs.
             EXPECT_EQ(folderListing(dir), (std::vector<std::string>{"prefs.sqlite", "scratch"}))
                 << "reading leaves no journal behind";
         }},
        {46,
         "a healthy store in a read-only folder",
         [](const fs::path& dir) {
             const fs::path ro = dir / "ro";
             fs::create_directory(ro);
             {
                 engine::Prefs prefs((ro / "prefs.sqlite").string());
                 prefs.setInt("Coins", 5);
             }
             write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
             // The child will run as nobody, so the folder and the store are handed to that user,
             // and the owner permissions set below then apply to it. Without root, the test's own
             // user already owns both.
             if (geteuid() == 0) {
                 for (const fs::path& p : {ro, ro / "prefs.sqlite"})
                     EXPECT_EQ(chown(p.c_str(), nobody, nobody), 0);
             }
             // This comes last, because the store could not be created once the folder refuses
             // writes. Read and search rights remain, so the store can still be opened and read.
             fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
             return std::vector<std::string>{
                 "run", "--data",  (dir / "d").string(),          "--scene",
                 "A",   "--prefs", (ro / "prefs.sqlite").string()};
         },
         0,
         {"prefs.sqlite cannot be written (the folder ", "/ro cannot be written)"},
         true,
         [](const fs::path& dir, const Outcome& o) {
             // A store that cannot be written must not be taken for a damaged one, which could get
             // it moved aside.
             EXPECT_EQ(o.err.find("corrupt"), std::string::npos) << o.err;
             EXPECT_EQ(folderListing(dir / "ro"), std::vector<std::string>{"prefs.sqlite"});
         }},
        {47,
         "prefs on a corrupt store",
         [](const fs::path& dir) {
             fs::create_directory(dir / "store");
             write(dir / "store" / "prefs.sqlite",
                   "this is no database, but long enough to be read\n");
             return std::vector<std::string>{"prefs", "--prefs",
                                             (dir / "store" / "prefs.sqlite").string()};
         },
         1,
         {"prefs.sqlite\" is damaged or unreadable: file is not a database"},
         false,
         [](const fs::path& dir, const Outcome&) {
             // The prefs command reports the damage and leaves the file in place with the same
             // bytes, unlike a run at the game's own place in case 61, which moves it aside.
             EXPECT_EQ(folderListing(dir / "store"), std::vector<std::string>{"prefs.sqlite"});
             EXPECT_EQ(test::readBytes((dir / "store" / "prefs.sqlite").string()),
                       "this is no database, but long enough to be read\n");
         }},
        {48,
         "a full disk at start-up (a file size limit of 16 KiB)",
         [](const fs::path& dir) {
             // The store is made by the test process, which has no size limit; the limit applies
             // to the child alone.
             goodStore(dir / "store" / "prefs.sqlite");
             return storeRun(dir);
         },
         1,
         {"store/prefs.sqlite cannot be written (disk I/O error); playing on in memory from what "
          "it "
          "holds",
          "prefs: 1 frame of preferences not saved to "},
         false,
         lostOneFrame,
         {.fileSizeLimit = 16384}},
        {49,
         "a lock held to the end of the run",
         [](const fs::path& dir) {
             const std::string path = goodStore(dir / "store" / "prefs.sqlite");
             // The connection is kept in a global because the setup opens it and the check closes
             // it, and the run takes place between the two.
             sqlite3_open(path.c_str(), &lockHolder);
             // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the
             // child can read Coins but cannot save it.
             sqlite3_exec(lockHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
             return storeRun(dir);
         },
         1,
         {"could not save this frame's preferences (database is locked)",
          "prefs: 1 frame of preferences not saved to "},
         false,
         [](const fs::path& dir, const Outcome& o) {
             // The lock is released before the file is read back. Closing rolls back the open
             // transaction, which held no changes.
             sqlite3_close(lockHolder);
             lostOneFrame(dir, o);
         }},
        {50,
         "a trigger that refuses updates",
         [](const fs::path& dir) {
             // The store already has a Coins row, so saving 7 is an update and sets off the
             // trigger, while opening and reading still work. The word in RAISE is what the
             // expected message repeats in brackets.
             sql(goodStore(dir / "store" / "prefs.sqlite"),
                 "CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); "
                 "END");
             return storeRun(dir);
         },
         1,
         {"(refused); will try again", "prefs: 1 frame of preferences not saved to "},
         false,
         lostOneFrame},
        {51,
         "a read-only store file",
         [](const fs::path& dir) {
             const std::string path = goodStore(dir / "store" / "prefs.sqlite");
             // The folder is opened to everyone so that the file's own permissions are the one
             // thing that stops the write, and the message names the file and not the folder.
             fs::permissions(dir / "store", fs::perms::all);
             fs::permissions(
                 path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return storeRun(dir);
         },
         1,
         {"prefs.sqlite cannot be written (the file ", "from what it holds",
          "1 frame of preferences not saved"},
         true,
         lostOneFrame},
        refused(
            52, "a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"),
        refused(
            53, "a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "is a FIFO"),
        refused(
            54, "a symbolic link to a store",
            [](const fs::path& f) {
                // The real store sits one level up, in dir itself, so the store folder holds
                // nothing but the link and the check for a single name still works.
                fs::create_symlink(goodStore(f.parent_path().parent_path() / "real.sqlite"), f);
            },
            "is a symbolic link"),
        {55,
         "a device",
         [](const fs::path& dir) {
             // The run has root's rights when the tests do, so the refusal has to come from the
             // game and not from the system's permissions.
             return runArgs(dir, {"--scene", "A", "--set", "Coins=7", "--prefs", "/dev/null"});
         },
         1,
         {"prefs: /dev/null is a device, not a preferences store; nothing was changed"},
         false,
         [](const fs::path&, const Outcome&) {
             // The path must still be a character device, not a regular file put in its place.
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
             EXPECT_FALSE(fs::exists("/dev/null.corrupt-"));
         }},
        refused(
            56, "someone's notes", [](const fs::path& f) { write(f, R"({"notes": ["keep me"]})"); },
            "prefs.sqlite is not a SQLite database"),
        refused(
            57, "another program's database",
            [](const fs::path& f) {
                // No file exists yet, so this creates a healthy SQLite database that merely has
                // other tables.
                sql(f.string(), "CREATE TABLE t(x); INSERT INTO t VALUES(1)");
            },
            "is a database of another schema (tables t)"),
        refused(
            58, "a store of a newer schema",
            [](const fs::path& f) { sql(goodStore(f), "PRAGMA user_version=7"); },
            "another schema (schema version 7, this game writes 1)"),
        refused(
            59, "a damaged store at a named path",
            [](const fs::path& f) {
                // These are the 16 bytes that open every SQLite file, followed by junk, so the
                // file counts as a damaged database and not as some other kind of file, as in case
                // 56. The zero byte is added on its own because a string built from a literal
                // would end at it.
                write(f, "SQLite format 3" + std::string(1, '\0') + std::string(4000, 'x'));
            },
            "is damaged ("),
        refused(
            60, "a folder at the game's own place",
            [](const fs::path& f) { fs::create_directory(f); }, "is a folder", "xdg"),
        {61,
         "a corrupt store at the game's own place",
         [](const fs::path& dir) {
             // The data home is dir/xdg, and the store lies in its diver folder. Here the game may
             // act on its own: it moves the bad file aside and the run ends with 0, where a
             // damaged store named with --prefs is refused.
             write(dir / "xdg" / "diver" / "prefs.sqlite",
                   "this is no database, but long enough\n");
             write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
             return std::vector<std::string>{"run", "--data", (dir / "d").string(), "--scene", "A"};
         },
         0,
         {"prefs.sqlite is corrupt (file is not a database); moved it to "},
         false,
         [](const fs::path& dir, const Outcome&) { EXPECT_TRUE(anythingAside(dir / "xdg")); },
         {.dataHome = "xdg"}},
    };
}

}  // namespace badinputtest
