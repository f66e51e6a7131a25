/*
 * Hands web addresses to a replaceable opener, by default SDL_OpenURL, once isWebAddress has
 * accepted them. Log lines and the service log get the address through printableAddress, never
 * raw.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/Services.h"
#include "engine/platform/WebAddress.h"

namespace engine {

namespace {

bool openWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    std::clog << "browser: could not open '" << printableAddress(url) << "': " << SDL_GetError()
              << "\n";
    return false;
}

// Built on first use, so the opener is ready even for a call made during static initialisation.
Browser::Opener& currentOpener() {
    static Browser::Opener opener = openWithSdl;
    return opener;
}

}  // namespace

bool Browser::openUrl(const std::string& url) {
    const bool allowed = isWebAddress(url);
    if (!allowed)
        std::clog << "browser: refused to open '" << printableAddress(url)
                  << "': only http:// and https:// addresses without control characters\n";
    // The && keeps a refused address from reaching the opener; the attempt is still recorded
    // below, with opened false.
    const bool opened = allowed && currentOpener()(url);
    Services::instance().log().record("browser", "openUrl",
                                      {{"url", printableAddress(url)}, {"opened", opened}});
    return opened;
}

Browser::Opener Browser::setOpener(Opener opener) {
    Opener previous = std::move(currentOpener());
    currentOpener() = opener ? std::move(opener) : Opener(openWithSdl);
    return previous;
}

}  // namespace engine
