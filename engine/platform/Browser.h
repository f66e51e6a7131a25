#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens web pages in the system browser, only http and https addresses, and never through a
// shell.
class Browser {
  public:
    using Opener = std::function<bool(const std::string& url)>;

    // False when the address is refused (a log line says why) or the opener fails.
    static bool openUrl(const std::string& url);

    // Tests put their own opener in place; an empty one restores SDL_OpenURL. Returns the
    // previous opener.
    static Opener setOpener(Opener opener);
};

}  // namespace engine
