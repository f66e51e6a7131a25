#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/Review.h"
#include "engine/routine/Routine.h"

namespace game {

// At the menu start, asks the store's review flow to let the player rate the game while
// "AppReview" is 1 (every menu start) or 2 (once more; it becomes 3 at once).
class AppReviewManager : public engine::Component {
  public:
    // The store review client, taken by RequestReview.
    engine::Review* _reviewManager = nullptr;
    // What the request handed over for the launch; cleared once the launch has finished.
    std::optional<engine::ReviewInfo> _playReviewInfo;

    void awake() override;

  private:
    engine::Routine RequestReview();
};

}  // namespace game
