// Chests opened through the menu as `diver run --scene Menu` plays them.
#include <gtest/gtest.h>

#include "game/profile/CharacterManager.h"
#include "game/profile/UnpricedOutfits.h"
#include "tests/support/MenuRun.h"

namespace {

using test::MenuRun;
using test::runMenu;

const std::string chestPanel = "Canvas/ChestMenu/";
const std::string shownAmount = chestPanel + "Label/Reward/Icons/Diamonds/Amount";
// The string ends without a space, so a test that adds further steps must begin them with one.
const std::string openChest = "tap@5:Canvas/ChestButton tap@10:" + chestPanel + "Label/Open";

std::vector<std::string> chestOptions(int seed, const std::vector<std::string>& sets) {
    // The seed is part of the options, so a failing seed can be run again by itself. The store
    // starts with one chest.
    std::vector<std::string> o = {"--seed", std::to_string(seed), "--set", "Chests=1"};
    for (const auto& s : sets) o.insert(o.end(), {"--set", s});
    return o;
}

// Keys the chest may have written: item ownership keys set to 1.
std::vector<std::string> wonItems(const MenuRun& r) {
    // This reads ownership at the end of the run, so items that were owned from the start are
    // included. Only in a run that starts with none does the list hold just the chest's prize.
    std::vector<std::string> out;
    for (const char* word : {"Hair", "Hat", "Outfit"})
        for (auto& key : r.ownedItems(word)) out.push_back(key);
    return out;
}

TEST(ChestScript, GivesOneUnownedItemOrFiveToTenDiamondsOverSeeds) {
    // Both counters must end above zero; otherwise one branch below could go untested without any
    // failure.
    int diamondsSeen = 0, itemsSeen = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        auto opts = chestOptions(seed, {});
        opts.insert(opts.end(), {"--show", shownAmount, "--show", "Canvas/Diamonds"});
        MenuRun r = runMenu(opts, openChest, 200);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.pref("Chests"), 0);
        EXPECT_EQ(r.count("event chest_open type=Menu"), 1);
        EXPECT_EQ(r.pref("ADReady"), 1);
        const auto items = wonItems(r);
        // The store starts without diamonds, so this balance is the prize itself.
        const int diamonds = r.pref("Diamonds");
        if (items.empty()) {
            EXPECT_GE(diamonds, 5);
            EXPECT_LE(diamonds, 10);
            // The amount shown is the amount paid, and the balance shows it after the spin.
            EXPECT_EQ(r.show(shownAmount)["text"], std::to_string(diamonds));
            EXPECT_EQ(r.show("Canvas/Diamonds")["text"], std::to_string(diamonds));
            ++diamondsSeen;
        } else {
            EXPECT_EQ(items.size(), 1u);
            EXPECT_EQ(diamonds, 0);
            // The prize may be of any of the three kinds; for a hair or a hat the comparison
            // simply holds.
            for (int n : game::unpricedOutfits()) EXPECT_NE(items[0], "Outfit" + std::to_string(n));
            ++itemsSeen;
        }
    }
    EXPECT_GT(diamondsSeen, 0);
    EXPECT_GT(itemsSeen, 0);
}

TEST(ChestScript, EverythingOwnedAlwaysGivesDiamondsAndUnpricedOutfitsNeverCount) {
    const game::CharacterManager& cm = game::CharacterManager::shared();
    // The unpriced outfits are left out of this list and so stay unowned. If the chest took them
    // for possible prizes, some seed could grant one instead of diamonds.
    std::vector<std::string> owned;
    for (size_t n = 0; n < cm.hairs.size(); ++n) owned.push_back("Hair" + std::to_string(n) + "=1");
    for (size_t n = 0; n < cm.hats.size(); ++n) owned.push_back("Hat" + std::to_string(n) + "=1");
    for (size_t n = 0; n < cm.outfits.size(); ++n)
        if (!game::isUnpricedOutfit(static_cast<int>(n)))
            owned.push_back("Outfit" + std::to_string(n) + "=1");
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        MenuRun r = runMenu(chestOptions(seed, owned), openChest, 200);
        ASSERT_EQ(r.code, 0) << r.err;
        const int diamonds = r.pref("Diamonds");
        EXPECT_GE(diamonds, 5);
        EXPECT_LE(diamonds, 10);
        // An equal count shows that no item was added beside the diamonds.
        EXPECT_EQ(wonItems(r).size(), owned.size());
    }
}

TEST(ChestScript, LastChestHidesBadgeAtOnceAndBackKeyWaitsForTheSpin) {
    // Flags and paths alternate in one flat list, ready to be appended to the options of all three
    // runs.
    const std::vector<std::string> shows = {
        "--show", "Canvas/ChestMenu",
        "--show", "Canvas/ChestButton/Note",
        "--show", chestPanel + "Label/Open",
        "--show", chestPanel + "Label/Icons/Icon/Amount",
        "--show", chestPanel + "Label/Reward/Icons/Diamonds/Amount"};
    auto opts = chestOptions(1, {});
    opts.insert(opts.end(), shows.begin(), shows.end());

    // During the spin: the badge is already hidden and the back key is refused.
    MenuRun spinning = runMenu(opts, openChest + " back@40", 60);
    ASSERT_EQ(spinning.code, 0) << spinning.err;
    EXPECT_FALSE(spinning.show("Canvas/ChestButton/Note")["active"]);
    // The chest is opened at frame 10 and the back key comes at frame 40, with the run ending at
    // 60, so the panel is still up because the press was refused.
    EXPECT_TRUE(spinning.show("Canvas/ChestMenu")["active"]);
    // The one chest is already taken off the count while the spin is running: 1 - 1 = 0.
    EXPECT_EQ(spinning.show(chestPanel + "Label/Icons/Icon/Amount")["text"], "0");
    EXPECT_EQ(spinning.show(chestPanel + "Label/Icons/Icon/Amount")["color"],
              (nlohmann::json{224, 46, 28, 255}));

    // After it, Collect shows the count with "Open" hidden; the back key closes the panel.
    MenuRun collected =
        runMenu(opts, openChest + " tap@190:" + chestPanel + "Label/Reward/Collect", 200);
    ASSERT_EQ(collected.code, 0) << collected.err;
    // The count is 0 by now, so there is nothing left to open.
    EXPECT_FALSE(collected.show(chestPanel + "Label/Open")["active"]);
    EXPECT_TRUE(collected.show(chestPanel + "Label/Icons/Icon/Amount")["active"]);

    // The first press falls within the spin and is refused, the second comes after it. This shows
    // that a refused press does not block a later one.
    MenuRun closed = runMenu(opts, openChest + " back@40 back@190", 200);
    ASSERT_EQ(closed.code, 0) << closed.err;
    EXPECT_FALSE(closed.show("Canvas/ChestMenu")["active"]);
}

}  // namespace
