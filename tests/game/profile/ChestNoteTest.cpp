/*
 * Checks that the chest button's note follows the stored chest count when the menu loads and on
 * each later redraw.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/menu/RewardNotes.h"
#include "tests/support/GameFixture.h"

namespace {

class ChestNoteTest : public test::GameFixture {};

TEST_F(ChestNoteTest, BadgeFollowsTheChestsAndRestartsTheButtonsAnimator) {
    prefs().setInt("Chests", 1);
    load("Menu");
    engine::Object& button = *find("Canvas/ChestButton");
    auto& anim = *button.getComponent<engine::Animator>();
    EXPECT_TRUE(button.find("Note")->activeSelf());
    EXPECT_EQ(anim.currentState(), "ChestNote");

    // A press leaves the animator off; the redraw turns it on again.
    anim.setEnabled(false);
    // Leaving the ChestNote state first means that finding it again proves a restart.
    anim.play("Default");
    button.getComponent<game::ChestNote>()->onUpdateNote();
    EXPECT_TRUE(anim.enabled());
    EXPECT_EQ(anim.currentState(), "ChestNote");

    // A negative count hides the note just as zero does.
    for (int chests : {0, -3}) {
        prefs().setInt("Chests", chests);
        button.getComponent<game::ChestNote>()->onUpdateNote();
        EXPECT_FALSE(button.find("Note")->activeSelf()) << chests;
    }
}

}  // namespace
