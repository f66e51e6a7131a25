/*
 * Holds a level's star goals and decides what a finished dive earns. Static initialization
 * registers one LevelGoal factory per level name; each goal then takes its row from a goal table
 * cached per data folder. onCalcVictory gathers the dive's result, the flags and the cone count,
 * lets slotsToAward choose the slots, and passes each to awardStar, which writes to the profile.
 * The table and the star bonus are read on first use, so a bad file shows up there or in the
 * registered data checks.
 */
#include "game/levels/LevelGoal.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/anim/PoseRig.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/NumberRange.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/DiveRecord.h"
#include "game/common/FolderCache.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/levels/rules/GoalEvaluator.h"

namespace game {

namespace {

// Either the table or the reason it failed to load. Keeping the error as text lets the constructor
// finish without throwing, while table() and row() raise it when the table is really needed.
struct LoadedTable {
    std::optional<GoalTable> table;
    std::string error;
};

// One table per data folder, kept for the whole run: goals point into their rows.
const LoadedTable& loadedTable() {
    return perFolder<LoadedTable>(LevelGoal::tablePath(), [] {
        LoadedTable loaded;
        try {
            loaded.table = GoalTable::load(LevelGoal::tablePath());
        } catch (const std::exception& e) {
            loaded.error = e.what();
        }
        return loaded;
    });
}

// Every level scene's goal name ("Garden01Vic" to "Ice32Vic") makes a goal for that scene.
bool registerGoalNames() {
    for (const MapLevels& map : goalMaps()) {
        for (int n = 1; n <= map.levelCount; ++n) {
            // Pads to two digits: 7 gives "Garden07", 12 gives "Garden12".
            std::string scene = std::string(map.word) + (n < 10 ? "0" : "") + std::to_string(n);
            // The factory captures scene by value, since it runs long after this loop's string is
            // gone.
            engine::TypeRegistry::instance().add<LevelGoal>(
                scene + "Vic", [scene] { return std::make_unique<LevelGoal>(scene); });
        }
    }
    return true;
}

const bool goalNamesRegistered = registerGoalNames();

const bool payoutChecked = engine::DataChecks::addFileCheck(
    {"tables/payout.json"}, [](engine::SceneLoader&, std::vector<engine::DataProblem>& problems) {
        try {
            // Calls the reader directly and drops the number, so the file is read anew rather than
            // taken from the cache; only the exception matters.
            LevelGoal::readStarBonus(LevelGoal::payoutPath());
        } catch (const engine::DataError& e) {
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        }
    });

}  // namespace

std::string LevelGoal::tablePath() {
    return engine::dataRoot() + "/tables/goals.json";
}

std::string LevelGoal::payoutPath() {
    return engine::dataRoot() + "/tables/payout.json";
}

int LevelGoal::starBonus() {
    const std::string file = payoutPath();
    return perFolder<int>(file, [&] { return readStarBonus(file); });
}

int LevelGoal::readStarBonus(const std::string& file) {
    const auto j = engine::readJsonFile<nlohmann::json>(file);
    const nlohmann::json bonus = j.is_object() ? j.value("starBonus", nlohmann::json()) : j;
    // A bonus past this would overflow the coins of a profile that collects it every level.
    constexpr long long most = 1000;
    // Only a JSON integer passes: 50 is accepted, while 50.0, "50" and a missing key are refused.
    const std::optional<long long> v =
        bonus.is_number_integer() ? engine::wholeIn(bonus, 0, most) : std::nullopt;
    if (!v)
        throw engine::DataError(
            {{file, "", "starBonus", engine::outOfRange(bonus, 0, most, "a whole number")}});
    return static_cast<int>(*v);
}

const GoalTable& LevelGoal::table() {
    const LoadedTable& t = loadedTable();
    if (!t.table) throw std::runtime_error("the goal table cannot be used: " + t.error);
    return *t.table;
}

// An unusable table or unknown scene leaves row_ null and hasGot empty, so the object can still be
// built; row() throws later with the cause.
LevelGoal::LevelGoal(std::string scene) : scene_(std::move(scene)) {
    const LoadedTable& t = loadedTable();
    if (t.table) row_ = t.table->find(scene_);
    if (row_) hasGot.assign(static_cast<size_t>(row_->starCount()), false);
}

const GoalRow& LevelGoal::row() const {
    if (row_) return *row_;
    const LoadedTable& t = loadedTable();
    if (!t.table) throw std::runtime_error("goal " + goalName() + ": " + t.error);
    throw std::runtime_error("goal \"" + goalName() + "\": the goal table " + tablePath() +
                             " has no row for the scene \"" + scene_ + "\"");
}

void LevelGoal::onCalcVictory() {
    // Fetched first, so a goal without a row throws before any mark or star changes.
    const GoalRow& goals = row();
    const DiveRecord& result = needComponent<DiveRecord>(object());
    GoalInput input;
    input.score = result.score;
    input.entry = result.entry;
    input.rotationCount = result.rotationCount;
    input.hitCollision = result.hitCollision;
    if (engine::Object* trick = result.activeFlip.get()) {
        input.trickName = trick->name();
        if (auto* rig = trick->getComponent<engine::PoseRig>())
            input.trickPoseWeight = rig->weight();
    }
    // Copies just the GoalFlags part of this object, a snapshot of what the obstacles have set so
    // far.
    input.flags = *this;
    input.coneCounter = coneCounter;

    // Every slot starts as true, meaning nothing new, and awardStar clears those won for the first
    // time. With three slots, 0 and 2 awarded and 0 earned before, the marks end as true, true,
    // false.
    hasGot.assign(static_cast<size_t>(goals.starCount()), true);
    for (int slot : slotsToAward(goals, input)) awardStar(goals.starKey(slot), slot, goals.map);
}

bool LevelGoal::awardStar(const std::string& key, int slot, const std::string& mapWord) {
    // Checked before the profile is touched, so a bad slot cannot add a star that has no mark.
    if (slot < 0 || static_cast<size_t>(slot) >= hasGot.size())
        throw std::out_of_range("goal \"" + goalName() + "\" has no star slot " +
                                std::to_string(slot) + " (star key \"" + key + "\")");
    Profile profile;
    // A key earned earlier adds nothing, so awarding it again, in this dive or a later one, does
    // not raise the star counts twice.
    if (profile.earned(key) != 0) {
        hasGot[static_cast<size_t>(slot)] = true;
        return true;
    }
    profile.addStars(1);
    profile.addMapStars(mapWord, 1);
    profile.setEarned(key);
    hasGot[static_cast<size_t>(slot)] = false;
    return false;
}

LevelGoal* LevelGoal::find(const engine::Object& victoryMenu, std::string_view scene) {
    for (LevelGoal* goal : victoryMenu.getComponents<LevelGoal>())
        if (goal->scene() == scene) return goal;
    return nullptr;
}

}  // namespace game
