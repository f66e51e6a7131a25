/*
 * Gives the interface's virtual destructor its single definition, out of line.
 */
#include "engine/platform/Notifications.h"

namespace engine {

Notifications::~Notifications() = default;

}  // namespace engine
