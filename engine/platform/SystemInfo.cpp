#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

std::optional<std::string>& languageOverride() {
    static std::optional<std::string> code;
    return code;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string fromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string code;
    for (SDL_Locale* locale = locales; locale->language && code.empty(); ++locale)
        code = SystemInfo::languageCode(locale->language);
    SDL_free(locales);
    return code;
}

// The usual precedence: LANGUAGE (a list, first usable entry) where it is set, then the first
// of LC_ALL, LC_MESSAGES and LANG that is set. None set: nothing, so the platform's list decides.
std::optional<std::string> fromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string code = SystemInfo::languageCode(rest.substr(0, colon));
            if (!code.empty()) return code;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first one set decides, "C" included, as for the C library.
        if (value && *value) return SystemInfo::languageCode(value);
    }
    return std::nullopt;
}

}  // namespace

std::string SystemInfo::languageCode(std::string_view localeName) {
    std::size_t length = 0;
    while (length < localeName.size() && isLetter(localeName[length])) ++length;
    bool ends = length == localeName.size() || localeName[length] == '_' ||
                localeName[length] == '-' || localeName[length] == '.' || localeName[length] == '@';
    if (length != 2 || !ends) return "";
    std::string code(localeName.substr(0, 2));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}

std::string SystemInfo::language() {
    if (languageOverride()) return *languageOverride();
    // SDL's list puts LANG before LC_ALL, so the environment is read first.
    const std::optional<std::string> fromEnv = fromEnvironment();
    const std::string code = fromEnv ? *fromEnv : fromSdl();
    return code.empty() ? "en" : code;
}

void SystemInfo::overrideLanguage(std::optional<std::string> code) {
    languageOverride() = std::move(code);
}

std::string SystemInfo::appVersion() {
    return DIVER_VERSION;
}

}  // namespace engine
