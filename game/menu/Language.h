#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

// The interface language: the key "Language", 0 English, 1 Portuguese, 2 Spanish, 3 Italian,
// 4 French, 5 German. Any other value chooses no text, and what is on screen stays.
inline constexpr size_t languageCount = 6;
std::optional<size_t> currentLanguage();

// The current language's entry of six texts; nullptr when no language is chosen.
const std::string* inLanguage(const std::vector<std::string>& six);

// The six-language texts that code picks (level words, lock reasons, labels), by key, from
// data/menu/texts.json of the running game's data folder. Throws naming the key when it is missing.
const std::vector<std::string>& menuText(const std::string& key);
// menuText in the current language; nullptr when no language is chosen.
const std::string* menuTextNow(const std::string& key);

// Sets the Text of obj (and of its child "Text", its shadow, when it has one) to the string.
void setTextPair(engine::Object& obj, const std::string& text);

}  // namespace game
