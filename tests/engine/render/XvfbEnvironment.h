#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <string>

namespace test {

// Without a DISPLAY, starts a private X server (Xvfb, on a display number it picks itself) for
// the tests that draw with OpenGL, and stops it at the end. Mesa draws in software there.
class XvfbEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

    // Empty when a display is there; otherwise why none could be started.
    static const std::string& problem();

  private:
    pid_t pid_ = -1;
};

}  // namespace test
