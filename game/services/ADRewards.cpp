#include "game/services/ADLoader.h"

namespace game {

void ADLoader::HandleRewardBasedVideoRewarded() {}

}  // namespace game
