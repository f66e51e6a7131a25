#include "engine/platform/WindowServices.h"

#include <iostream>

#include "engine/platform/FileAnalytics.h"
#include "engine/platform/LibnotifyNotifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/WindowAds.h"

namespace engine {

WindowServices::WindowServices(const std::string& dataDir) {
    MainThreadQueue& queue = Services::instance().queue();
    ads_ = std::make_unique<WindowAds>(queue);
    notifications_ = std::make_unique<LibnotifyNotifications>(std::clog, dataDir);
    analytics_ = std::make_unique<FileAnalytics>(queue);
    Services::install(
        {.ads = ads_.get(), .analytics = analytics_.get(), .notifications = notifications_.get()});
}

WindowServices::~WindowServices() {
    Services::restoreDefaults();
}

}  // namespace engine
