#pragma once

#include <functional>

namespace engine {

// What a successful review-flow request hands to the launch.
struct ReviewInfo {
    int token = 0;
};

// The store's in-app review flow. Both callbacks run on the main loop.
class Review {
  public:
    virtual ~Review();

    virtual void requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) = 0;
    // Whether the store really shows its dialog is its own decision; the callback only says the
    // flow is over.
    virtual void launchReviewFlow(ReviewInfo info, std::function<void()> onDone) = 0;
};

}  // namespace engine
