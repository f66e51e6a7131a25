#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, Unavailable };

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

// The analytics service. The dependency check's callback runs on the main loop.
class Analytics {
  public:
    virtual ~Analytics();

    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
