#pragma once

#include <ostream>

#include "app/runtime/CommandLine.h"

namespace diver {

// `diver screenshot --scene NAME [--input SCRIPT] [--frames N] --out FILE.png`: plays the frames
// headless, as `diver run` does, then draws one picture of the default screen size off screen
// and writes it as a PNG. Needs a display: under Xvfb on machines without one.
int runScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace diver
