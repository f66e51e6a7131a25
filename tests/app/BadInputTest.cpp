// Runs each bad-input case as a process of its own and checks how it ends.
#include "tests/app/BadInput.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace badinputtest {

// Parent folders are made first, so a setup can name a file in a folder that does not exist yet.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    test::writeBytes(file.string(), text);
}

// Just the first occurrence is replaced. A text that is not found fails the test but does not stop
// it: the file is written back unchanged and the run still takes place.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = test::readBytes(file.string());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    write(file, text);
}

fs::path dataCopy(const fs::path& dir) {
    const fs::path data = dir / "data";
    // Call this once per case: without an overwrite option the copy throws when a file is already
    // there.
    fs::copy(DIVER_DATA_DIR, data, fs::copy_options::recursive);
    // Checked after the broken file, to show validation goes on.
    write(data / "scenes" / "ZZZ.json", R"({"objects": [{"name": "Last", "bogus": 1}]})");
    return data;
}

std::vector<std::string> validate(const fs::path& data) {
    return {"validate", "--data", data.string()};
}

std::vector<std::string> runArgs(const fs::path& dir, std::vector<std::string> extra) {
    write(dir / "d" / "scenes" / "A.json", R"({"objects": []})");
    std::vector<std::string> args{"run", "--data", (dir / "d").string(), "--prefs",
                                  (dir / "prefs.sqlite").string()};
    // The extra arguments go last because some cases pass a second --prefs, which has to win over
    // the one above.
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

namespace {

// Runs build/bin/diver.
Outcome diver(const std::vector<std::string>& args, const fs::path& scratch, const Child& child) {
    const std::string outFile = (scratch / "stdout").string(),
                      errFile = (scratch / "stderr").string();
    const std::string exe = std::string(DIVER_BIN_DIR) + "/diver";
    // The pointers lead into exe and args, which both outlive the fork. execv does not change the
    // strings, so casting away const is harmless.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Both files are opened before the rights are dropped, but they still fall under the size
        // limit set below, so a limited run must keep its output short.
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // The groups go before the user, because after setuid the process may no longer change
        // them. A test run without root is already unprivileged and skips this.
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
        // _exit leaves out the exit handlers and buffered output copied from the test process. The
        // codes 125 to 127 differ from the 0 or 1 that the cases expect, so a failed start cannot
        // pass.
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
            // The second wait collects the killed child, so no zombie stays behind. The outcome
            // keeps its defaults, with exited false and no output.
            waitpid(pid, &status, 0);
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    o.exited = WIFEXITED(status);
    // A signal becomes a negative code, for example -11 for SIGSEGV, and the test turns it back
    // for its message.
    o.code = o.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    o.out = test::readBytes(outFile);
    o.err = test::readBytes(errFile);
    return o;
}

// Every case, in number order.
const std::vector<BadCase>& badCases() {
    static const std::vector<BadCase> all = [] {
        std::vector<BadCase> listed;
        for (const auto& cases :
             {runInputCases(), dataFileCases(), dataValueCases(), prefsStoreCases()})
            listed.insert(listed.end(), cases.begin(), cases.end());
        // A test's parameter is an index into this sorted list. Equal numbers would have no
        // defined order, as this sort is not stable.
        std::ranges::sort(listed, {}, &BadCase::number);
        return listed;
    }();
    return all;
}

// One test per case, so the cases run side by side and each has its own time limit.
class BadInput : public ::testing::TestWithParam<size_t> {};

TEST_P(BadInput, EndsInAClearError) {
    const BadCase& c = badCases()[GetParam()];
    test::TempDir dir;
    // A child that has dropped root must still be able to pass through the folder, and to write in
    // scratch.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const fs::path scratch = dir.path() / "scratch";
    fs::create_directory(scratch);
    fs::permissions(scratch, fs::perms::all);
    const auto args = c.setup(dir.path());
    Child child = c.child;
    child.unprivileged = child.unprivileged || c.unprivileged;
    // A case gives its data home relative to its own folder, which is not known when the list is
    // built: "xdg" becomes dir/xdg here.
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
    // The assertion below leaves the test at once, so the folders must be opened up before it.
    if (!o.exited) reopen();
    ASSERT_TRUE(o.exited) << "signal " << -o.code << "\n" << o.err.substr(0, 2000);
    EXPECT_EQ(o.code, c.code) << o.err.substr(0, 2000);
    for (const std::string& text : c.errHas)
        EXPECT_NE(o.err.find(text), std::string::npos) << text << "\n" << o.err.substr(0, 2000);
    // The check runs before reopen, so it sees the permissions as the run left them.
    if (c.check) c.check(dir.path(), o);
    reopen();
}

// The name uses the case's number and not its index, so a case added earlier in the list does not
// rename the later ones.
std::string badCaseName(const ::testing::TestParamInfo<size_t>& info) {
    const BadCase& c = badCases()[info.param];
    return test::caseName(static_cast<size_t>(c.number), c.name);
}

INSTANTIATE_TEST_SUITE_P(Each, BadInput, ::testing::Range<size_t>(0, badCases().size()),
                         badCaseName);

}  // namespace

}  // namespace badinputtest
