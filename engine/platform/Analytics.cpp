/*
 * Defines the interface's destructor, defaulted, in one translation unit.
 */
#include "engine/platform/Analytics.h"

namespace engine {

Analytics::~Analytics() = default;

}  // namespace engine
