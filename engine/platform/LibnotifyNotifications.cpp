/*
 * Puts desktop bubbles on top of the in-memory schedule of DesktopNotifications. The base class
 * keeps deciding what is due and on display, while poll() passes the due ones to show(). shown_
 * holds one libnotify reference per id, released by close() or the destructor. Without a working
 * notification service only the base's logging remains.
 */
#include "engine/platform/LibnotifyNotifications.h"

#include <libnotify/notify.h>

#include <utility>
#include <vector>

namespace engine {

LibnotifyNotifications::LibnotifyNotifications(std::ostream& log, std::string dataDir)
    : DesktopNotifications(log),
      log_(log),
      dataDir_(std::move(dataDir)),
      initialised_(notify_init("Diver")) {}

std::string LibnotifyNotifications::iconFor(const std::string& name) const {
    return desktopIcon(dataDir_, name);
}

LibnotifyNotifications::~LibnotifyNotifications() {
    // The references are released before notify_uninit(), without asking for the bubbles to be
    // closed.
    for (auto& [id, n] : shown_) g_object_unref(n);
    shown_.clear();
    if (initialised_) notify_uninit();
}

void LibnotifyNotifications::close(int id) {
    auto found = shown_.find(id);
    if (found == shown_.end()) return;
    notify_notification_close(found->second, nullptr);
    g_object_unref(found->second);
    shown_.erase(found);
}

void LibnotifyNotifications::cancelAllDisplayed() {
    // The ids are copied first because close() erases from shown_, which would invalidate the
    // loop's iterator.
    std::vector<int> ids;
    for (auto& [id, n] : shown_) ids.push_back(id);
    for (int id : ids) close(id);
    DesktopNotifications::cancelAllDisplayed();
}

void LibnotifyNotifications::show(const Notification& notification) {
    if (!initialised_) return;
    // A new notification replaces the one on display under the same id.
    close(notification.id);
    const std::string icon =
        iconFor(notification.largeIcon.empty() ? notification.smallIcon : notification.largeIcon);
    NotifyNotification* n = notify_notification_new(notification.title.c_str(),
                                                    notification.text.c_str(), icon.c_str());
    GError* error = nullptr;
    if (notify_notification_show(n, &error)) {
        // On success shown_ takes over the reference; on failure it is dropped at the end of this
        // function.
        shown_[notification.id] = n;
        return;
    }
    // Warns once per object, not for every notification that fails.
    if (!warned_) {
        log_ << "notifications: no desktop notification service ("
             << (error ? error->message : "unknown error") << "); notifications are only logged\n";
        warned_ = true;
    }
    if (error) g_error_free(error);
    g_object_unref(n);
}

void LibnotifyNotifications::poll(std::chrono::system_clock::time_point now) {
    // Collected before the base poll, which handles the due entries itself.
    std::vector<Notification> due;
    for (const auto& [id, n] : scheduled())
        if (n.fireTime <= now) due.push_back(n);
    // The stand-in logs them and keeps them as on display.
    DesktopNotifications::poll(now);
    for (const Notification& n : due)
        if (displayed().count(n.id)) show(n);
}

// The caller owns the returned object.
Notifications* diverCreateNotifications(std::ostream& log, const std::string& dataDir) {
    return new LibnotifyNotifications(log, dataDir);
}

}  // namespace engine
