#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
  public:
    // The system language as a two-letter lower-case code ("de"): LANGUAGE where it is set, else
    // the first set of LC_ALL, LC_MESSAGES and LANG; with none set, SDL's preferred locales;
    // else "en".
    static std::string language();

    // Headless runs and tests fix the language here; an empty optional goes back to the system.
    static void overrideLanguage(std::optional<std::string> code);

    // The two-letter language that leads a locale name ("pt_BR.UTF-8" gives "pt"); empty when
    // there is none ("C", "POSIX", "").
    static std::string languageCode(std::string_view localeName);

    static std::string appVersion();
};

}  // namespace engine
