// `diver validate` checks the level-reward list: one entry per player level 1 to 100, each
// paying a positive amount of a known kind.
#include "engine/core/Scene.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/profile/QuestButton.h"
#include "game/profile/QuestLoader.h"

namespace game {

namespace {

constexpr size_t playerLevels = 100;
constexpr const char* contentPath = "Canvas/QuestMenu/Label/ScrollRect/Content";

// Registers the check while this constant is initialised. Problems are appended to `out` and the
// walk goes on where it can, so one run can report several entries.
const bool questDataCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, std::vector<engine::DataProblem>& out) {
        const std::string file = loader.dataDir() + "/prefabs/QuestMenu.json";
        // Built in the menu, where its references to the scene resolve.
        std::unique_ptr<engine::Scene> scene;
        try {
            scene = loader.buildScene("Menu");
        } catch (const std::exception&) {
            return;  // the loader reports it
        }
        const engine::Object* content = scene->find(contentPath);
        // Without the list there are no entries to walk, so the check ends here; the object is
        // tested before its component is asked for.
        if (!content || !content->getComponent<QuestButton>()) {
            out.push_back({file, contentPath, "QuestButton",
                           "the reward list and its click component are missing"});
            return;
        }
        // A wrong count is reported, and the entries that do exist are still checked.
        if (content->childCount() != playerLevels)
            out.push_back({file, content->path(), "children",
                           std::to_string(content->childCount()) + " entries for " +
                               std::to_string(playerLevels) + " player levels"});
        for (auto& entry : content->children()) {
            const auto* index = entry->getComponent<QuestIndex>();
            // The amount field's declared range starts at 0, so 0 has to be refused here; an entry
            // without the component gets its own message.
            if (!index || index->amount <= 0)
                out.push_back({file, entry->path(), "QuestIndex.amount",
                               index ? "must be above 0, got " + std::to_string(index->amount)
                                     : std::string("the entry has no QuestIndex")});
            const engine::Object* icon = entry->find("Icon");
            const auto* image = icon ? icon->getComponent<engine::Image>() : nullptr;
            // The popup chooses what to show by this sprite name, and a name it does not know
            // would leave it with no icon and no amount. A missing icon or image is reported the
            // same way, with an empty name.
            if (!image || !isRewardKind(image->sprite))
                out.push_back({file, entry->path() + "/Icon", "Image.sprite",
                               "\"" + (image ? image->sprite : std::string()) +
                                   "\" names no reward kind (\"Coin\", \"Diamond\", \"Chest\")"});
        }
    });

}  // namespace

}  // namespace game
