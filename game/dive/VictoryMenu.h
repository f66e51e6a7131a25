#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/DiveRecord.h"

namespace game {

// The result screen of a level; it carries the dive's record.
class VictoryMenu : public engine::Component, public DiveRecord {
  public:
    // Per scene.
    std::string star;
    std::string star2;
    engine::Handle<engine::Object> audioOBJ;

    static void describe(engine::TypeBuilder<VictoryMenu>& t);

    // Starts the result sequence; once per dive, later calls do nothing.
    void onStartVictory();
    // The result sequence: panel, rows, stars, payout, then Restart and Cancel.
    engine::Routine onShowVictory();
    // Makes score final, keeps the highscores and fills the highscore and score texts.
    void setScore(engine::Object& obj);
    // The coin and level payout of the dive.
    void onCalcCoins();
    void onCalcLevel();

    static std::string convertNumb(float coins);
    // The flip count the way the flips row writes it ("2.5", "3").
    static std::string flipsText(float rotationCount);

    // The sequence has paid out and shows Restart and Cancel.
    bool hasFinished() const { return finished_; }

  private:
    engine::Object& label() const;
    // Shows a row of the panel (hidden until its step) and plays its state.
    void reveal(const char* row, const char* state) const;
    void click(float atPitch) const;
    void awardConeStar();

    float pitch = 0.0f;
    bool hasStarted = false;
    bool finished_ = false;
};

}  // namespace game
