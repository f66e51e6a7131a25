/*
 * Logs each analytics call and answers the dependency check through the main thread queue.
 * Collection starts off, and the flag only changes how events are logged.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <utility>

namespace engine {

void DesktopAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    log_ << "analytics: dependencies available (desktop stand-in)\n";
    // Posted rather than called, so the callback does not run inside this call.
    if (onDone) queue_.post([onDone = std::move(onDone)] { onDone(DependencyStatus::Available); });
}

void DesktopAnalytics::setCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    log_ << "analytics: collection " << (enabled ? "on" : "off") << "\n";
}

void DesktopAnalytics::logEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    log_ << "analytics: event " << name;
    for (const auto& parameter : parameters)
        log_ << " " << parameter.name << "=" << parameter.value;
    // Events are written in either state; the suffix marks those logged while collection is off.
    log_ << (collecting_ ? "\n" : " (collection off)\n");
}

}  // namespace engine
