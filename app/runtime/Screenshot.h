#pragma once

#include <ostream>

#include "app/runtime/CommandLine.h"

namespace diver {

// `diver screenshot --scene NAME [--input SCRIPT] [--frames N] [--size WxH] --out FILE.png`: plays
// the frames headless, as `diver run` does, then draws one picture of that size (540x960 unless
// given; a wider one shows the game's portrait frame between bars, as the window does) off
// screen and writes it as a PNG. Needs a display: under Xvfb on machines without one.
int runScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace diver
