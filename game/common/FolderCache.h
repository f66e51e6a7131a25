#pragma once

#include <map>
#include <memory>
#include <string>

namespace game {

// One value per data folder (or file), made the first time it is asked for and kept for the whole
// run, so what points into it stays valid; a make that throws leaves nothing, and is tried again.
// Each call site keeps its own values: its make is a type of its own.
template <class T, class Make>
const T& perFolder(const std::string& key, Make make) {
    static std::map<std::string, std::unique_ptr<T>> byKey;
    auto& slot = byKey[key];
    if (!slot) slot = std::make_unique<T>(make());
    return *slot;
}

}  // namespace game
