#include "engine/platform/Ads.h"

namespace engine {

Ads::~Ads() = default;

}  // namespace engine
