/*
 * Hands reminders to the user's systemd as transient timers that run notify-send, so they do not
 * depend on the game still running. Each id maps to one unit name, which lets a later call replace
 * or stop its timer. Three records limit the processes started: scheduled_ holds what was handed
 * over, known_ whether an id has a timer, and allClear_ whether all were stopped with none added
 * since.
 */
#include "engine/platform/SystemdTimerNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <ctime>
#include <utility>

extern char** environ;

namespace engine {

namespace {

std::string unitOf(int id) {
    return SystemdTimerNotifications::unitPrefix + std::to_string(id);
}

// The id is not compared: the caller has already looked the held one up by it.
bool sameNotification(const Notification& a, const Notification& b) {
    return a.fireTime == b.fireTime && a.title == b.title && a.text == b.text &&
           a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon && a.channel == b.channel;
}

}  // namespace

SystemdTimerNotifications::SystemdTimerNotifications(std::ostream& log, std::string dataDir)
    : log_(log), dataDir_(std::move(dataDir)) {}

// Runs a program found on the PATH and blocks until it ends. No shell is involved, so titles and
// texts need no quoting. Gives the exit status, or -1 if it could not start or was ended by a
// signal.
int SystemdTimerNotifications::run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Their output is not ours to show.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only other errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SystemdTimerNotifications::reachable() {
    return run({"systemctl", "--user", "show-environment"}) == 0;
}

std::string SystemdTimerNotifications::calendarTime(std::chrono::system_clock::time_point at) {
    // The zone is written out so that systemd does not read the time as local: 86400 seconds after
    // the epoch gives "1970-01-02 00:00:00 UTC".
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

void SystemdTimerNotifications::registerChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
}

bool SystemdTimerNotifications::stop(const std::string& unitPattern) {
    return run({"systemctl", "--user", "stop", unitPattern + ".timer"}) == 0;
}

void SystemdTimerNotifications::schedule(const Notification& n) {
    if (!channels_.count(n.channel)) {
        log_ << "notifications: refused " << n.id << ": channel '" << n.channel
             << "' was never registered\n";
        return;
    }
    // The gift reminder is scheduled again every second for the same moment: that is no change.
    auto held = scheduled_.find(n.id);
    if (held != scheduled_.end() && sameNotification(held->second, n)) return;
    // The unit name must be free before systemd-run can use it again, so the old timer goes first.
    cancelScheduled(n.id);
    const std::string icon = desktopIcon(dataDir_, n.largeIcon.empty() ? n.smallIcon : n.largeIcon);
    // Collecting unloads the unit even after a failure, which frees its name. The accuracy is set
    // because systemd's default lets a timer fire up to a minute late.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + unitOf(n.id),
                                     "--on-calendar=" + calendarTime(n.fireTime),
                                     "--timer-property=AccuracySec=1s",
                                     "--",
                                     "notify-send"};
    if (!icon.empty()) argv.insert(argv.end(), {"--icon", icon});
    // The second "--" ends notify-send's own options, so a title such as "-50%" is still taken as
    // text.
    argv.insert(argv.end(), {"--", n.title, n.text});
    // On failure nothing is recorded, so the next schedule of the same reminder tries again.
    if (run(argv) != 0) {
        log_ << "notifications: systemd-run refused reminder " << n.id << "\n";
        return;
    }
    scheduled_[n.id] = n;
    known_[n.id] = true;
    allClear_ = false;
    log_ << "notifications: reminder " << n.id << " handed to the user timer " << unitOf(n.id)
         << " for " << calendarTime(n.fireTime) << "\n";
}

void SystemdTimerNotifications::cancelScheduled(int id) {
    // Once this run knows an id holds no timer, cancelling it again asks nothing.
    auto known = known_.find(id);
    // An id missing from known_ may still have a timer from an earlier run, so its first cancel
    // does ask systemd.
    if (known != known_.end() && !known->second) return;
    stop(unitOf(id));
    scheduled_.erase(id);
    known_[id] = false;
}

void SystemdTimerNotifications::cancelAllScheduled() {
    // Once all are stopped, nothing was handed over since: nothing to ask.
    if (allClear_) return;
    // The wildcard also reaches timers under this prefix that this run never recorded.
    stop(std::string(unitPrefix) + "*");
    scheduled_.clear();
    for (auto& [id, held] : known_) held = false;
    allClear_ = true;
}

}  // namespace engine
