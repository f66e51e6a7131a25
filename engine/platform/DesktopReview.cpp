/*
 * Answers both review steps through the main thread queue and logs them; the token ties a launch
 * to its request in the log.
 */
#include "engine/platform/DesktopReview.h"

#include <utility>

namespace engine {

void DesktopReview::requestReviewFlow(std::function<void(bool ok, ReviewInfo info)> onDone) {
    // Incremented before use, so the first token is 1.
    ReviewInfo info{++lastToken_};
    log_ << "review: review flow " << info.token << " requested\n";
    if (onDone) queue_.post([onDone = std::move(onDone), info] { onDone(true, info); });
}

void DesktopReview::launchReviewFlow(ReviewInfo info, std::function<void()> onDone) {
    log_ << "review: review flow " << info.token << " launched; a store would ask for a rating\n";
    if (onDone) queue_.post(std::move(onDone));
}

}  // namespace engine
