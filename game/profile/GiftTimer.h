#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/WebRequest.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The date endpoint on the gift button: the time request and its hand-over to the gift timer.
class DailyGift : public engine::Component {
  public:
    std::string _url;
    std::string _timeData, _currentTime, _currentDate;

    static void describe(engine::TypeBuilder<DailyGift>&) {}
    void awake() override;

    // A GET to the endpoint; without an address it fails at once.
    std::shared_ptr<engine::WebRequest> send() const;
    engine::Routine getTime(int setNumber, bool collect);
};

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
    engine::Object& timeRow() const;
    engine::Object& accept() const;

    engine::RoutineId tick_ = 0;
    int tickGeneration_ = 0;
    bool ticking_ = false;
    bool inTick_ = false;
    bool collecting_ = false;
    friend class DailyGift;
};

// The 30 tiles of the gift menu, drawn from "Gift".
class GiftLoader : public engine::Component {
  public:
    std::string selected, normal;
    std::vector<engine::Handle<engine::Object>> gifts;

    static void describe(engine::TypeBuilder<GiftLoader>& t);
    void start() override { onLoadGifts(); }
    void onLoadGifts();
    // "Gift", read as a step 0 to 29; anything else is 0.
    static int step();
};

}  // namespace game
