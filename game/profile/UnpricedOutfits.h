#pragma once

#include <vector>

namespace game {

// The outfit positions that have no price: only chests and gifts hand them out, and the outfit
// list cannot sell them. Read once from data/profile/UnpricedOutfits.json.
const std::vector<int>& unpricedOutfits();
bool isUnpricedOutfit(int position);

}  // namespace game
