/*
 * Finds the data folder anew on each call, so the answer follows the current loader.
 */
#include "engine/scene/DataRoot.h"

#include "engine/core/InstallPaths.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

std::string dataRoot() {
    if (const SceneLoader* loader = SceneLoader::instance()) return loader->dataDir();
    return defaultDataFolder();
}

}  // namespace engine
