#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// A fixed text of the interface in six languages; it shows the current language's version.
class LanguageManager : public engine::Component {
  public:
    // Working flags: the current language's entry is true.
    std::vector<bool> language = std::vector<bool>(6, false);
    // English, Portuguese, Spanish, Italian, French, German.
    std::vector<std::string> languageText = std::vector<std::string>(6);

    // Shows the current language's text; for a value outside 0..5 the text stays.
    void awake() override;
    void updateLanguage();

    static void describe(engine::TypeBuilder<LanguageManager>& t);
};

}  // namespace game
