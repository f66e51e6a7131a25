#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
  public:
    // The system language as a two-letter lower-case code ("de"): SDL's preferred locales, else
    // LC_ALL, LC_MESSAGES or LANG, else "en".
    static std::string language();

    // Headless runs and tests fix the language here; an empty optional goes back to the system.
    static void overrideLanguage(std::optional<std::string> code);

    // The two-letter language that leads a locale name ("pt_BR.UTF-8" gives "pt"); empty when
    // there is none ("C", "POSIX", "").
    static std::string languageCode(std::string_view localeName);

    static std::string appVersion();
};

}  // namespace engine
