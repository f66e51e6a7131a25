#pragma once

#include <iostream>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

// Analytics without a provider: the dependency check passes, and once collection is switched on
// every event is appended as one line to a log file (by default analytics.log in the game's XDG
// state folder). Before that, events are dropped.
class FileAnalytics : public Analytics {
  public:
    explicit FileAnalytics(MainThreadQueue& queue, std::string path = defaultPath(),
                           std::ostream& log = std::clog);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void setCollectionEnabled(bool enabled) override;
    void logEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    // $XDG_STATE_HOME/diver/analytics.log, or ~/.local/state/diver/analytics.log.
    static std::string defaultPath();
    const std::string& path() const { return path_; }

  private:
    MainThreadQueue& queue_;
    std::string path_;
    std::ostream& log_;
    bool collecting_ = false;
    bool warned_ = false;
};

}  // namespace engine
