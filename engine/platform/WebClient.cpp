/*
 * Gives the web client interface its out-of-line virtual destructor.
 */
#include "engine/platform/WebClient.h"

namespace engine {

WebClient::~WebClient() = default;

}  // namespace engine
