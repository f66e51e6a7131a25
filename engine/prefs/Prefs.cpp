#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Saturating.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

namespace {

// Not owned; whoever installs a store must uninstall it before destroying it.
Prefs* installed = nullptr;

// A function-local static is built on first use and destroyed at normal exit, where ~Prefs commits
// what is pending.
std::unique_ptr<Prefs>& defaultStore() {
    static std::unique_ptr<Prefs> store;
    return store;
}

// Relative or empty values are ignored, as the base directory rules ask.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string homeDirectory() {
    std::string home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

// Floats kept as floats, so dump() prints the shortest text that parses back to the same float.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

}  // namespace

Prefs& Prefs::instance() {
    if (installed != nullptr) return *installed;
    auto& store = defaultStore();
    if (!store) store = std::make_unique<Prefs>(defaultPath(), Place::own);
    return *store;
}

void Prefs::setInstance(Prefs* p) {
    installed = p;
}

std::string Prefs::defaultPath() {
    std::filesystem::path base = absoluteEnv("XDG_DATA_HOME");
    if (base.empty()) base = std::filesystem::path(homeDirectory()) / ".local" / "share";
    return (base / "diver" / "prefs.sqlite").string();
}

Prefs::Prefs(std::string path, Place place) : path_(std::move(path)) {
    db_ = PrefsDatabase::open(path_, values_, place == Place::own);
}

Prefs::Prefs() = default;

std::unique_ptr<Prefs> Prefs::inspect(const std::string& path, std::string& why) {
    auto prefs = std::make_unique<Prefs>();
    prefs->path_ = path;
    // db_ stays null, which is what keeps a later commit() from touching the inspected file.
    if (!PrefsDatabase::inspect(path, prefs->values_, why)) return nullptr;
    return prefs;
}

Prefs::~Prefs() {
    commit();
}

int Prefs::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.isFloat) return defaultValue;
    return it->second.i;
}

float Prefs::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.isFloat) return defaultValue;
    return it->second.f;
}

bool Prefs::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void Prefs::setInt(const std::string& key, int value) {
    set(key, Value{false, value, 0.0f});
}

int Prefs::addInt(const std::string& key, int by) {
    // A missing or float key counts as 0, so adding 5 to one stores the int 5.
    const int sum = saturatingAdd(getInt(key), by);
    setInt(key, sum);
    return sum;
}

void Prefs::setFloat(const std::string& key, float value) {
    set(key, Value{true, 0, value});
}

void Prefs::set(const std::string& key, Value value) {
    const auto entry = values_.insert_or_assign(key, value).first;
    written_.push_back(&*entry);
    wroteSinceCommit_ = true;
    // Keeps the list bounded when a store is written often between commits.
    if (written_.size() > 2 * values_.size() + 16) dedupeWritten();
    if (!deleted_.empty()) deleted_.erase(key);
    if (observer_) observer_(key);
}

// Sorting by address brings repeats together for unique(). With 3 keys, set() calls this at the
// 23rd queued write (2 * 3 + 16 = 22), leaving at most 3.
void Prefs::dedupeWritten() {
    std::sort(written_.begin(), written_.end(), std::less<>());
    written_.erase(std::unique(written_.begin(), written_.end()), written_.end());
}

void Prefs::deleteKey(const std::string& key) {
    // The map mirrors the file, so a key missing here is missing there too.
    const auto entry = values_.find(key);
    if (entry == values_.end()) return;
    std::erase(written_, &*entry);
    values_.erase(entry);
    deleted_.insert(key);
    wroteSinceCommit_ = true;
}

void Prefs::deleteAll() {
    values_.clear();
    written_.clear();
    deleted_.clear();
    clearAll_ = true;
    wroteSinceCommit_ = true;
}

void Prefs::commit() {
    if (written_.empty() && deleted_.empty() && !clearAll_) return;
    dedupeWritten();
    // Frames that wrote nothing new lose nothing of their own when a retry fails.
    const bool wrote = wroteSinceCommit_;
    wroteSinceCommit_ = false;
    if (!db_) {
        // A store with a file that cannot be used loses every frame it writes.
        if (!path_.empty()) ++unsavedFrames_;
    } else if (int dropped = 0; !db_->write(clearAll_, deleted_, written_, dropped)) {
        // Stays pending and is tried again at the next commit.
        if (wrote) ++unsavedFrames_;
        return;
    } else {
        unsavedFrames_ = 0;
        // Left out for good: no later commit brings this frame's value to the file.
        if (dropped > 0) ++droppedFrames_;
    }
    written_.clear();
    deleted_.clear();
    clearAll_ = false;
}

std::string Prefs::unsavedReport() const {
    const int frames = unsavedFrames();
    if (frames == 0) return {};
    return "prefs: " + std::to_string(frames) + (frames == 1 ? " frame" : " frames") +
           " of preferences not saved to " + path_;
}

std::string Prefs::toJson() const {
    FloatJson out = FloatJson::object();
    for (const auto& [key, value] : values_) {
        if (value.isFloat) {
            out[key] = value.f;
        } else {
            out[key] = value.i;
        }
    }
    // Invalid UTF-8 in a key is replaced rather than making dump() throw.
    return out.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace engine
