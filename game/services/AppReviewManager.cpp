/*
 * Runs the store's review flow as a routine in two waits: first for the review info, then for the
 * end of the launch. The stored "AppReview" value alone decides whether it starts.
 */
#include "game/services/AppReviewManager.h"

#include <memory>

#include "engine/platform/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Profile.h"

namespace game {

DIVER_COMPONENT(AppReviewManager);

void AppReviewManager::awake() {
    Profile profile;
    const int review = profile.appReview();
    if (review == 1 || review == 2) startRoutine(RequestReview());
    // Written without waiting for the flow, so a request that fails still uses up the single try
    // of value 2.
    if (review == 2) profile.setAppReview(3);
}

engine::Routine AppReviewManager::RequestReview() {
    struct Outcome {
        bool done = false;
        bool ok = false;
        engine::ReviewInfo info;
    };
    _reviewManager = &engine::Services::instance().review();
    // Shared with the callback, which can then still write its result after the routine has been
    // stopped and its locals are gone.
    auto request = std::make_shared<Outcome>();
    _reviewManager->requestReviewFlow([request](bool ok, engine::ReviewInfo info) {
        *request = {true, ok, info};
    });
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice when the
    // routine is stopped while it waits.
    engine::WaitAwaiter requested = engine::until([request] { return request->done; });
    co_await requested;
    if (!request->ok) co_return;
    _playReviewInfo = request->info;
    auto launched = std::make_shared<bool>(false);
    _reviewManager->launchReviewFlow(*_playReviewInfo, [launched] { *launched = true; });
    engine::WaitAwaiter finished = engine::until([launched] { return *launched; });
    co_await finished;
    _playReviewInfo.reset();
}

}  // namespace game
