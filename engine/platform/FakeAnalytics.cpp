/*
 * Holds dependency-check callbacks until a test supplies a status, then posts them to the queue in
 * the order they were asked for.
 */
#include "engine/platform/FakeAnalytics.h"

#include <utility>

namespace engine {

void FakeAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    ++checkCount_;
    pending_.push_back(std::move(onDone));
}

void FakeAnalytics::completeDependencyChecks(DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> done;
    // Emptying the list first means a check is answered once, however often this is called.
    done.swap(pending_);
    for (auto& callback : done)
        if (callback) queue_.post([callback = std::move(callback), status] { callback(status); });
}

}  // namespace engine
