#pragma once

#include <string>

namespace game {

// A count as the interface shows it: whole below 1000, then three figures with a K or M
// ("1.234", "12.34K", "123.4M"); a billion and more is "1B".
std::string numberText(int count);

}  // namespace game
