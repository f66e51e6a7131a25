// Every hair, outfit and hat has a picture of its own: in its list tile and in the chest and
// gift results.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/profile/Chests.h"

namespace {

TEST(ItemIcons, EachItemShowsItsOwnIconInItsListAndInTheRewards) {
    engine::SceneLoader loader(DIVER_DATA_DIR);
    const struct {
        const char* list;
        size_t items;
        size_t bare;  // entries that show no item (the hat list's "no hat")
    } lists[] = {{"HairList", 55, 0}, {"OutfitList", 89, 0}, {"HatList", 30, 1}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        const auto content = loader.buildPrefab(l.list);
        std::set<std::string> icons;
        for (const auto& entry : content->children())
            if (const engine::Object* swatch = entry->find("Icon/Swatch")) {
                const std::string& sprite = swatch->getComponent<engine::Image>()->sprite;
                EXPECT_TRUE(engine::SpriteLibrary::exists(DIVER_DATA_DIR, sprite)) << sprite;
                icons.insert(sprite);
            }
        EXPECT_EQ(icons.size(), l.items - l.bare);
    }
    // Built in the menu, where its references resolve.
    const auto menu = loader.buildScene("Menu");
    const engine::Object* slot = menu->find("Canvas/ChestMenu/Label/Reward");
    ASSERT_NE(slot, nullptr);
    const auto* reward = slot->getComponent<game::ChestReward>();
    ASSERT_NE(reward, nullptr);
    for (const auto* icons : {&reward->hairs, &reward->outfit, &reward->hats})
        EXPECT_EQ(std::set<std::string>(icons->begin(), icons->end()).size(), icons->size());
}

}  // namespace
