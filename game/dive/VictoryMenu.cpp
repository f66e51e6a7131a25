/*
 * Plays the result screen as one timed coroutine, started once by onStartVictory(), and pays out
 * the dive on the way. The steps work on the inherited dive record and depend on their order:
 * setScore() makes the score final, onCalcCoins() turns it into coins and adds star bonuses to
 * both coins and level, and onCalcLevel() adds the score's share to that level. Stars and
 * highscores go through the profile, coins and level through the StatsLoader on the parent. The
 * "Tutorial" scene skips the score rows and the payout.
 */
#include "game/dive/VictoryMenu.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/NumberText.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/StatsLoader.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/rules/GoalEvaluator.h"

namespace game {

DIVER_COMPONENT(VictoryMenu);

// levelPrefab is inherited; it is the key under which the profile keeps this level's stars and
// highscore.
void VictoryMenu::describe(engine::TypeBuilder<VictoryMenu>& t) {
    t.field("levelPrefab", &VictoryMenu::levelPrefab)
        .field("star", &VictoryMenu::star)
        .field("star2", &VictoryMenu::star2)
        .optionalField("audioOBJ", &VictoryMenu::audioOBJ);
}

namespace {
constexpr double kStep = 0.05;
constexpr engine::Color32 kOverlay{0, 0, 0, 175};
}  // namespace

// The value passes through a float, which holds whole numbers exactly up to 16,777,216; larger
// ones may be rounded before they are shown.
std::string VictoryMenu::convertNumb(float coins) {
    return numberText(engine::saturatingInt(coins));
}

std::string VictoryMenu::flipsText(float rotationCount) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, without trailing zeros. It adds
    // no terminator, so the string is built from the end pointer.
    auto res = std::to_chars(buf, buf + sizeof buf, rotationCount);
    return std::string(buf, res.ptr);
}

engine::Object& VictoryMenu::label() const {
    return need(object(), "Label");
}

void VictoryMenu::reveal(const char* row, const char* state) const {
    engine::Object& o = need(label(), row);
    o.setActive(true);
    needComponent<engine::Animator>(o).play(state);
}

void VictoryMenu::click(float atPitch) const {
    playClick(audioOBJ, atPitch);
}

void VictoryMenu::onStartVictory() {
    if (hasStarted) return;
    // Set before the routine starts, so a second trigger can't start a second payout.
    hasStarted = true;
    startRoutine(onShowVictory());
}

engine::Routine VictoryMenu::onShowVictory() {
    const bool tutorial = engine().activeSceneName() == "Tutorial";
    engine::Object& canvas = needParent(object());

    co_await engine::gameSeconds(3.0);
    // HitWater carries the component that runs the dive control's underwater step, so removing it
    // ends that step after the three seconds.
    engine().destroy(need(canvas, "FlipController/HitWater"));
    playMusic("MusicOn");
    auto& overlay = needComponent<engine::Image>(object());
    overlay.raycastTarget = true;
    overlay.color = kOverlay;
    label().setActive(true);
    needComponent<engine::Animator>(object()).play("AnimationIn");
    playGiftSound(audioOBJ);
    co_await engine::gameSeconds(0.5);

    if (!tutorial) {
        for (const char* bar : {"Coins", "Diamonds", "Level"}) need(canvas, bar).setActive(true);
        // Comes before both score rows are shown, because it fills the texts of both and the later
        // payout needs the final score.
        setScore(need(label(), "Highscore/Text"));
        reveal("Highscore", "Scores");
        click(0.7f);
        co_await engine::gameSeconds(kStep);
        reveal("Score", "Scores");
        click(0.75f);
        co_await engine::gameSeconds(kStep);
        need<engine::Text>(label(), "Flips/Text").text = flipsText(rotationCount);
        reveal("Flips", "Scores");
        click(0.8f);
        co_await engine::gameSeconds(kStep);
        need<engine::Text>(label(), "Entry/Text").text = std::to_string(entry) + "/10";
        reveal("Entry", "Scores");
        click(0.85f);
        co_await engine::gameSeconds(kStep);
    }

    // Continues from the last row's click, also when the tutorial has skipped the rows. With three
    // stars the clicks are 0.90, 0.95 and 1.00, then 1.05 for the payout, 1.10 for Restart and
    // 1.15 for Cancel.
    pitch = 0.85f;
    // Has to run before the loop, which reads the stars from the profile, so that a star won by
    // cones can show in it.
    awardConeStar();
    engine::Object& stars = need(label(), "Stars");
    for (size_t i = 0; i < stars.childCount(); ++i) {
        engine::Object& slot = *stars.child(i);
        slot.setActive(true);
        const int earned = Profile().star(levelPrefab, static_cast<int>(i));
        needComponent<engine::Animator>(slot).play("Star");
        need<engine::Image>(slot, "Star").sprite = earned != 0 ? star : star2;
        pitch += 0.05f;
        click(pitch);
        co_await engine::gameSeconds(kStep);
    }

    if (!tutorial) {
        pitch += 0.05f;
        click(pitch);
        onCalcCoins();
        reveal("Coins", "Scores2");
        onCalcLevel();
        reveal("Level", "Scores2");
        co_await engine::gameSeconds(kStep);
    }

    pitch += 0.05f;
    click(pitch);
    need(label(), "RestartButton").setActive(true);
    co_await engine::gameSeconds(kStep);

    pitch += 0.05f;
    click(pitch);
    need(label(), "Cancel").setActive(true);
    finished_ = true;
}

// Does nothing for a scene without a goal row or a goal component. Only the cone count is filled
// in, so the other goal inputs keep their defaults.
void VictoryMenu::awardConeStar() {
    const std::string& scene = engine().activeSceneName();
    const GoalRow* row = LevelGoal::table().find(scene);
    LevelGoal* goal = row ? LevelGoal::find(object(), scene) : nullptr;
    if (!goal) return;
    GoalInput cones;
    cones.coneCounter = goal->coneCounter;
    if (auto slot = coneSlotToAward(*row, cones))
        goal->awardStar(row->starKey(*slot), *slot, row->map);
}

void VictoryMenu::setScore(engine::Object& obj) {
    // Feeds the score back into itself, so this must run once per dive. The level's best is stored
    // before it is read for the text: with an old best of 12000, a score of 15000 shows 15000, and
    // a score of 9000 still shows 12000.
    score = finalScore(score, entry);
    Profile profile;
    if (score > profile.highscore()) profile.setHighscore(score);
    if (score > profile.levelHighscore(levelPrefab)) profile.setLevelHighscore(levelPrefab, score);
    needComponent<engine::Text>(obj).text =
        convertNumb(static_cast<float>(profile.levelHighscore(levelPrefab)));
    need<engine::Text>(label(), "Score/Text").text = convertNumb(static_cast<float>(score));
}

void VictoryMenu::onCalcCoins() {
    const std::string& scene = engine().activeSceneName();
    const GoalRow* row = LevelGoal::table().find(scene);
    // Without a goal row the scene pays no coins and the coin text stays as it is.
    if (!row) return;
    if (const LevelGoal* goal = LevelGoal::find(object(), scene)) {
        const int bonus = LevelGoal::starBonus();
        for (int slot : row->payoutSlots()) {
            // The cast turns a negative slot into a huge number, so this one test keeps the index
            // inside hasGot at both ends. Slots whose flag is set earn no bonus.
            if (static_cast<size_t>(slot) < goal->hasGot.size() &&
                !goal->hasGot[static_cast<size_t>(slot)]) {
                coins = engine::saturatingAdd(coins, bonus);
                level = engine::saturatingAdd(level, bonus);
            }
        }
    }
    // Whole thousands only, plus a fixed 5: a score of 12345 adds 12 + 5 = 17, and 999 adds 5. The
    // sum stays in the record, so a second call would pay the earlier coins again.
    coins = engine::saturatingAdd(coins, score / 1000 + 5);
    auto& stats = needComponent<StatsLoader>(needParent(object()));
    stats.addCoins(coins);
    stats.updateMoney();
    if (scene == "Garden01") Profile().setAppReview(1);
    if (scene == "Garden05") Profile().setAppReview(2);
    need<engine::Text>(label(), "Coins/Text").text = "+" + std::to_string(coins);
}

// Needs onCalcCoins() first, since level already holds the star bonuses. The division drops the
// remainder before scaling: 12345 / 200 is 61, times 1.8 is 109.8, rounded to 110.
void VictoryMenu::onCalcLevel() {
    const float quotient = static_cast<float>(score / 200);
    level = engine::saturatingAdd(level, engine::saturatingInt(std::nearbyint(quotient * 1.8f)));
    auto& stats = needComponent<StatsLoader>(needParent(object()));
    stats.addLevel(level);
    stats.updateLevel();
    need<engine::Text>(label(), "Level/Text").text = "+" + std::to_string(level);
}

}  // namespace game
