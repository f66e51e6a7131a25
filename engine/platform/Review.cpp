#include "engine/platform/Review.h"

namespace engine {

Review::~Review() = default;

}  // namespace engine
