#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Prefs;

constexpr int keyCount = 40;

std::string key(int n) {
    return "key" + std::to_string(n);
}

// Runs body in a child process that tells the parent, through a pipe, when it has reached the
// point to be killed at; the parent kills it there with SIGKILL.
template <typename Body>
void killChildWhenReady(Body body) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(1);  // the body never ends by itself
    }
    close(fds[1]);
    char ready = 0;
    const ssize_t got = read(fds[0], &ready, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_EQ(got, 1) << "the child stopped before it was ready";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Each frame sets every key to the frame number, and a marker that exists on odd frames only,
// then commits. The child reports after its first `frames` frames and keeps on writing until it is
// killed.
void writeFramesForever(const std::string& path, int frames, int pipeFd) {
    Prefs prefs(path);
    const int first = prefs.getInt(key(0)) + 1;
    for (int frame = first;; ++frame) {
        for (int n = 0; n < keyCount; ++n) {
            if (n % 2 == 0) {
                prefs.setInt(key(n), frame);
            } else {
                prefs.setFloat(key(n), static_cast<float>(frame));
            }
        }
        if (frame % 2 == 1) {
            prefs.setInt("odd", frame);
        } else {
            prefs.deleteKey("odd");
        }
        prefs.commit();
        if (frame == first + frames - 1) {
            const char ready = 'r';
            if (write(pipeFd, &ready, 1) != 1) _exit(2);
        }
    }
}

TEST(PrefsCrash, KilledWriterLeavesWholeFramesOnly) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    int lastFrame = 0;
    // Each round continues the store of the round before, through WAL checkpoints as well.
    for (int frames : {3, 8, 40, 150, 700}) {
        SCOPED_TRACE("killed after " + std::to_string(frames) + " more frames");
        killChildWhenReady([&](int fd) { writeFramesForever(path, frames, fd); });

        Prefs prefs(path);
        const int frame = prefs.getInt(key(0));
        EXPECT_GE(frame, lastFrame + frames);
        for (int n = 1; n < keyCount; ++n) {
            if (n % 2 == 0) {
                EXPECT_EQ(prefs.getInt(key(n)), frame) << key(n);
            } else {
                EXPECT_EQ(prefs.getFloat(key(n)), static_cast<float>(frame)) << key(n);
            }
        }
        EXPECT_EQ(prefs.hasKey("odd"), frame % 2 == 1);
        lastFrame = frame;
    }
}

TEST(PrefsCrash, WritesOfTheUnfinishedFrameAreLost) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    killChildWhenReady([&](int fd) {
        Prefs prefs(path);
        prefs.setInt("Coins", 10);
        prefs.commit();
        prefs.setInt("Coins", 20);
        prefs.setInt("Diamonds", 1);
        const char ready = 'r';
        if (write(fd, &ready, 1) != 1) _exit(2);
        for (;;) pause();
    });
    Prefs prefs(path);
    EXPECT_EQ(prefs.getInt("Coins"), 10);
    EXPECT_FALSE(prefs.hasKey("Diamonds"));
}

}  // namespace
