/*
 * Builds the services for windowed play and installs them in Services for as long as this object
 * lives. The notifications backend is picked once, at construction, from three choices in order:
 * systemd timers, the loadable module, then logging only.
 */
#include "engine/platform/WindowServices.h"

#include <iostream>

#include "engine/core/InstallPaths.h"
#include "engine/core/LoadableModule.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/LibnotifyNotifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemdTimerNotifications.h"
#include "engine/platform/WindowAds.h"

namespace engine {

namespace {

std::unique_ptr<Notifications> desktopNotifications(const std::string& dataDir) {
    // A reminder must fire after the game has quit: the user's systemd manager keeps it.
    if (SystemdTimerNotifications::reachable()) {
        std::clog << "notifications: reminders go to systemd user timers\n";
        return std::make_unique<SystemdTimerNotifications>(std::clog, dataDir);
    }
    const std::string path = modulePath(LibnotifyNotifications::moduleFile);
    std::string why;
    using Create = Notifications* (*)(std::ostream&, const std::string&);
    // The entry is found by name and cast, so the compiler cannot check its signature: the
    // module's function must match Create exactly. The object it returns is owned by the caller.
    if (auto create = reinterpret_cast<Create>(moduleEntry(path, "diverCreateNotifications", why)))
        return std::unique_ptr<Notifications>(create(std::clog, dataDir));
    std::clog << "notifications: the module \"" << path << "\" did not load (" << why
              << "); notifications are only logged\n";
    return std::make_unique<DesktopNotifications>(std::clog);
}

}  // namespace

WindowServices::WindowServices(const std::string& dataDir) {
    MainThreadQueue& queue = Services::instance().queue();
    ads_ = std::make_unique<WindowAds>(queue);
    notifications_ = desktopNotifications(dataDir);
    analytics_ = std::make_unique<FileAnalytics>(queue);
    // Services gets plain pointers; ownership stays with the members here.
    Services::install(
        {.ads = ads_.get(), .analytics = analytics_.get(), .notifications = notifications_.get()});
}

WindowServices::~WindowServices() {
    // Runs before the members are destroyed, so Services no longer points at them when they go.
    Services::restoreDefaults();
}

}  // namespace engine
