#pragma once

#include <string>
#include <vector>

namespace game {

// The outfit positions that have no price: only chests and gifts hand them out, and the outfit
// list cannot sell them. Read once from data/profile/UnpricedOutfits.json.
const std::vector<int>& unpricedOutfits();
// The same, read from that data folder's file each time; throws engine::DataError.
std::vector<int> readUnpricedOutfits(const std::string& dataDir);
bool isUnpricedOutfit(int position);

}  // namespace game
