#pragma once

#include <iostream>

#include "engine/platform/Analytics.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

// Analytics without a provider: the check always passes and events go to the log.
class DesktopAnalytics : public Analytics {
  public:
    explicit DesktopAnalytics(MainThreadQueue& queue, std::ostream& log = std::clog)
        : queue_(queue), log_(log) {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void setCollectionEnabled(bool enabled) override;
    void logEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    MainThreadQueue& queue_;
    std::ostream& log_;
    bool collecting_ = false;
};

}  // namespace engine
