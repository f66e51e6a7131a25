#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The 12-hour gift on the server clock: its states on the gift button and in the gift menu, the
// one-second tick and the collection of the ladder's step.
class DailyTimer : public engine::Component {
  public:
    static constexpr std::chrono::hours giftTime{12};
    static constexpr int steps = 30;

    bool hasInternet = false;
    int hasTime = 0;
    std::chrono::sys_seconds nowDate{};
    engine::Handle<engine::Object> characterLoader;
    engine::Handle<engine::Object> giftMenu;
    engine::Handle<engine::Object> canvsOBJ;
    engine::Handle<engine::Object> audioOBJ;
    engine::Handle<engine::Object> characterLabels;
    std::string gift1, gift2, collect1, collect2, collect3;
    // The ready word by "Language".
    std::vector<std::string> readyWords;

    static void describe(engine::TypeBuilder<DailyTimer>& t);
    void start() override;

    engine::Routine checkInternet();
    void getHours(int setDate, bool collect);
    void printDate();
    void getGiftTime();
    void setReward(const std::string& reward);

    // Whether a gift was collected: a valid stored time, no more than a gift's wait ahead of the
    // endpoint's last answer.
    bool collectedBefore() const;
    // Accept's collection: its time request, one at a time.
    bool collecting() const { return collecting_; }
    void startCollection();
    void stopTick();
    // The offline look on the button and the time row.
    void offlineLook();

  private:
    void readyWord(bool emptyFirst);
    void readyLook();
    void waitingLook();
    void startTick();
    engine::Routine tick(int generation);
    engine::Routine onDisableMenu();
    void collect();
    // Pays the tile's gift of a step before the last, by the kind its icon shows.
    void payStep(engine::Object& panel, engine::Object* tileIcon);
    // Pays the tile's amount of coins, diamonds or levels (kind names the panel's icon).
    void payAmount(engine::Object& panel, engine::Object* tileIcon, const char* kind);
    engine::Object& collectPanel() const;
    static void hideCollectIcons(engine::Object& panel);
    engine::Object& timeRow() const;
    engine::Object& accept() const;

    engine::RoutineId tick_ = 0;
    int tickGeneration_ = 0;
    bool ticking_ = false;
    bool inTick_ = false;
    bool collecting_ = false;
    friend class DailyGift;
};

}  // namespace game
