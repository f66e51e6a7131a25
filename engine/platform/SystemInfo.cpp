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

std::string fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first variable that is set decides, as for the C library.
        return SystemInfo::languageCode(value);
    }
    return "";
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
    std::string code = fromSdl();
    if (code.empty()) code = fromEnvironment();
    return code.empty() ? "en" : code;
}

void SystemInfo::overrideLanguage(std::optional<std::string> code) {
    languageOverride() = std::move(code);
}

std::string SystemInfo::appVersion() {
    return DIVER_VERSION;
}

}  // namespace engine
