/*
 * Appends analytics events to a local text file. setCollectionEnabled() opens the gate; logEvent()
 * then makes the folder, opens the file, writes one line and closes it again, so no file stays
 * open between events. The dependency check has nothing to wait for, but its answer still goes
 * through the queue.
 */
#include "engine/platform/FileAnalytics.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// One line per event: the time, the name, then name=value pairs, tabs and line breaks escaped.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash is escaped too, so a typed backslash and n (written as two backslashes and
        // n) differ from a real line break.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

}  // namespace

FileAnalytics::FileAnalytics(MainThreadQueue& queue, std::string path, std::ostream& log)
    : queue_(queue), path_(std::move(path)), log_(log) {}

std::string FileAnalytics::defaultPath() {
    namespace fs = std::filesystem;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset; with neither usable, the log goes under
    // the temporary folder.
    fs::path dir = state && *state ? fs::path(state)
                   : home && *home ? fs::path(home) / ".local" / "state"
                                   : fs::temp_directory_path();
    return (dir / "diver" / "analytics.log").string();
}

void FileAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    if (onDone) queue_.post([onDone = std::move(onDone)] { onDone(DependencyStatus::Available); });
}

void FileAnalytics::setCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    log_ << "analytics: collection " << (enabled ? "on, events go to " + path_ : "off") << "\n";
}

void FileAnalytics::logEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) return;
    std::error_code ec;
    // The error code only keeps this from throwing; a folder that could not be made shows up when
    // the file fails to open.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        // The warning comes once per object, but later events still try to open the file.
        if (!warned_) log_ << "analytics: cannot append to " << path_ << "\n";
        warned_ = true;
        return;
    }
    Engine* engine = Engine::currentOrNull();
    // The engine's clock is preferred, so the times follow the game's; without an engine the
    // system clock serves.
    const auto now = engine ? engine->clock().now() : std::chrono::system_clock::now();
    out << formatDateTime(now) << '\t' << escaped(name);
    for (const auto& p : parameters) out << '\t' << escaped(p.name) << '=' << escaped(p.value);
    out << '\n';
}

}  // namespace engine
