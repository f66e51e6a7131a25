#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

// Analytics for tests: records everything; dependency checks wait until the test completes them.
class FakeAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit FakeAnalytics(MainThreadQueue& queue) : queue_(queue) {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void setCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void logEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override {
        events_.push_back({name, parameters});
    }

    // Hands the status to every check still waiting; the callbacks run at the next drain.
    void completeDependencyChecks(DependencyStatus status);

    int checkCount() const { return checkCount_; }
    int pendingChecks() const { return static_cast<int>(pending_.size()); }
    // Empty until the game first sets it.
    std::optional<bool> collectionEnabled() const { return collectionEnabled_; }
    const std::vector<Event>& events() const { return events_; }

  private:
    MainThreadQueue& queue_;
    std::vector<std::function<void(DependencyStatus)>> pending_;
    int checkCount_ = 0;
    std::optional<bool> collectionEnabled_;
    std::vector<Event> events_;
};

}  // namespace engine
