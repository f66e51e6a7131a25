// What `diver validate` checks of the render data: every mesh, sprite and figure file, and the
// asset names that the scenes and prefabs use.
#include "engine/render/RenderChecks.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

const bool renderDataCheckRegistered =
    DataChecks::add([](SceneLoader& loader, std::vector<DataProblem>& problems) {
        const std::string& dir = loader.dataDir();
        const auto assets = validateRenderAssets(dir);
        problems.insert(problems.end(), assets.begin(), assets.end());
        DataChecks::forEachTree(
            loader,
            [&](const Object& root, const std::string& file, bool,
                std::vector<DataProblem>& found) { checkRenderNames(root, dir, file, found); },
            problems);
    });

const bool spritesChecked = DataChecks::addFolderCheck(
    "sprites/", [](SceneLoader& loader, const std::string& name, std::vector<DataProblem>& out) {
        const auto found = SpriteLibrary::validate(loader.dataDir(), name);
        out.insert(out.end(), found.begin(), found.end());
    });

}  // namespace

}  // namespace engine
