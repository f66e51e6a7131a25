#include "engine/render/RenderData.h"

#include "engine/scene/SceneLoader.h"

namespace engine {

std::string renderDataDir() {
    if (SceneLoader* loader = SceneLoader::instance()) return loader->dataDir();
    return DIVER_DATA_DIR;
}

}  // namespace engine
