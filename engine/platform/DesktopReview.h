#pragma once

#include <iostream>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Review.h"

namespace engine {

// The review flow without a store: requests succeed and the launch only writes to the log.
class DesktopReview : public Review {
  public:
    explicit DesktopReview(MainThreadQueue& queue, std::ostream& log = std::clog)
        : queue_(queue), log_(log) {}

    void requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) override;
    void launchReviewFlow(ReviewInfo info, std::function<void()> onDone) override;

  private:
    MainThreadQueue& queue_;
    std::ostream& log_;
    int lastToken_ = 0;
};

}  // namespace engine
