/*
 * Forwards to dataRoot() and keeps no folder of its own.
 */
#include "engine/render/RenderData.h"

#include "engine/scene/DataRoot.h"

namespace engine {

std::string renderDataDir() {
    return dataRoot();
}

}  // namespace engine
