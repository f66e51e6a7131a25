#include "engine/platform/WindowServices.h"

#include "engine/platform/FileAnalytics.h"
#include "engine/platform/LibnotifyNotifications.h"
#include "engine/platform/Services.h"
#include "engine/platform/WindowAds.h"

namespace engine {

WindowServices::WindowServices() {
    MainThreadQueue& queue = Services::instance().queue();
    ads_ = std::make_unique<WindowAds>(queue);
    notifications_ = std::make_unique<LibnotifyNotifications>();
    analytics_ = std::make_unique<FileAnalytics>(queue);
    Services::install(
        {.ads = ads_.get(), .analytics = analytics_.get(), .notifications = notifications_.get()});
}

WindowServices::~WindowServices() {
    Services::restoreDefaults();
}

}  // namespace engine
