#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Review.h"

namespace engine {

// The review flow for tests. Requests and launches wait until the test completes them, unless
// respondWith() scripted an outcome; callbacks run at the next drain either way.
class FakeReview : public Review {
  public:
    explicit FakeReview(MainThreadQueue& queue) : queue_(queue) {}

    void requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) override;
    void launchReviewFlow(ReviewInfo info, std::function<void()> onDone) override;

    // Every later request ends at once with this outcome, and every launch ends at once.
    void respondWith(bool ok) { automatic_ = ok; }
    // Ends the oldest waiting request or launch; false when none waits.
    bool completeRequest(bool ok);
    bool completeLaunch();

    int requestCount() const { return requestCount_; }
    const std::vector<ReviewInfo>& launches() const { return launches_; }
    int pendingRequests() const { return static_cast<int>(requests_.size()); }
    int pendingLaunches() const { return static_cast<int>(launchesWaiting_.size()); }

  private:
    void finishRequest(std::function<void(bool ok, ReviewInfo info)> onDone, bool ok);

    MainThreadQueue& queue_;
    std::optional<bool> automatic_;
    std::deque<std::function<void(bool ok, ReviewInfo info)>> requests_;
    std::deque<std::function<void()>> launchesWaiting_;
    std::vector<ReviewInfo> launches_;
    int requestCount_ = 0;
};

}  // namespace engine
