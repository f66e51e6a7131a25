#pragma once

#include <optional>
#include <string>

namespace game {

// Where the menu comes back: the map whose level tile was tapped last and both scroll positions
// of that moment. Kept for the run, never saved; the menu's canvas (StatsLoader) reads and resets
// them, a level tile writes them.
struct MenuReturn {
    static std::optional<std::string> mapOpen;
    static float mapY;
    static float map2Y;
};

}  // namespace game
