/*
 * Plays the review flow by hand or by script. Without a scripted outcome, callbacks wait in two
 * first-in, first-out lists until the test completes them; with one, they go straight to the
 * queue. Both ways share finishRequest(), so a request's outcome looks the same either way.
 */
#include "engine/platform/FakeReview.h"

#include <utility>

namespace engine {

void FakeReview::requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) {
    ++requestCount_;
    if (automatic_)
        finishRequest(std::move(onDone), *automatic_);
    else
        requests_.push_back(std::move(onDone));
}

void FakeReview::launchReviewFlow(ReviewInfo info, std::function<void()> onDone) {
    launches_.push_back(info);
    if (automatic_) {
        if (onDone) queue_.post(std::move(onDone));
    } else {
        launchesWaiting_.push_back(std::move(onDone));
    }
}

void FakeReview::finishRequest(std::function<void(bool ok, ReviewInfo info)> onDone, bool ok) {
    // A single request that succeeds carries token 1, the count so far; a failed one carries 0.
    ReviewInfo info{ok ? requestCount_ : 0};
    if (onDone) queue_.post([onDone = std::move(onDone), ok, info] { onDone(ok, info); });
}

bool FakeReview::completeRequest(bool ok) {
    if (requests_.empty()) return false;
    auto onDone = std::move(requests_.front());
    requests_.pop_front();
    finishRequest(std::move(onDone), ok);
    return true;
}

bool FakeReview::completeLaunch() {
    if (launchesWaiting_.empty()) return false;
    auto onDone = std::move(launchesWaiting_.front());
    launchesWaiting_.pop_front();
    // A launch without a callback still waits its turn and counts as completed.
    if (onDone) queue_.post(std::move(onDone));
    return true;
}

}  // namespace engine
