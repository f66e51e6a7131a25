#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace game {

// The notification scheduler, one for the whole run: come-back reminders 1 to 3 and the gift
// reminder 4, in the system language. While the app runs a timer clears the notifications on
// display and withdraws the come-back reminders, so they only fire while the app is away.
class NotificationManager : public engine::Component {
  public:
    // A signed time span in ticks of 100 ns.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // True once a scheduler was set up in this run.
    static inline bool isActive = false;
    // The gift is ready now; the gift timer clears it while a gift counts down.
    bool normalTime = true;

    static void resetStatics() {
        isActive = false;
        kept_.reset();
    }

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    void resetNotification();
    void onSendStandardNotification();
    void onSendGiftNotification(Ticks fireTime);

    // The scheduler kept for the run; nullptr before the launch scene set one up.
    static NotificationManager* find();

  private:
    engine::Routine resetTimer();
    void removeCopy();

    static inline engine::Handle<NotificationManager> kept_;
    // The timer's next reset, and the moment the app went away while it is away.
    double nextReset_ = 0.0;
    std::optional<double> pausedAt_;
};

}  // namespace game
