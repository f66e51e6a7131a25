/*
 * Gives the tests that draw a display to draw on. SetUp() keeps a DISPLAY that is already set;
 * otherwise it forks an Xvfb child, reads the display number from a pipe and exports it. A failure
 * leaves a text for problem() and does not fail the run. TearDown() ends the child.
 */
#include "tests/engine/render/XvfbEnvironment.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace test {

namespace {

std::string& problemText() {
    static std::string text;
    return text;
}

const auto* registered = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace

const std::string& XvfbEnvironment::problem() {
    return problemText();
}

void XvfbEnvironment::SetUp() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const char* display = std::getenv("DISPLAY");
    // Returning here leaves pid_ at -1, so TearDown() has nothing to stop.
    if (display && *display) return;
    int fds[2];
    if (pipe(fds) != 0) {
        problemText() = "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb writes the display number it took to fd 3.
        dup2(fds[1], 3);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1280x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the child's ends are closed too, read() returns 0 if Xvfb exits early, and the loop
    // ends without waiting out the poll.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid_ < 0 || number.empty()) {
        problemText() = "could not start Xvfb (package xvfb)";
        return;
    }
    // A line "12\n" from Xvfb becomes ":12".
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

void XvfbEnvironment::TearDown() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace test
