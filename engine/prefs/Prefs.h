#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PrefsDatabase;

// The path holds something the store must not touch or replace: not a regular file, not a SQLite
// database, another schema, or a damaged file the game did not create. The message names the path.
struct PrefsRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Integers and 32-bit floats under string keys. Reads and writes go to an in-memory copy; the
// writes of a frame reach the file together, in one transaction, at commit().
class Prefs {
  public:
    struct Value {
        bool isFloat;
        int i;
        float f;
    };

    // The store of the running game: the one installed by setInstance, else one opened lazily at
    // defaultPath().
    static Prefs& instance();
    // Installs a store the caller owns; nullptr goes back to the default one.
    static void setInstance(Prefs* p);
    // $XDG_DATA_HOME/diver/prefs.sqlite, else $HOME/.local/share/diver/prefs.sqlite.
    static std::string defaultPath();

    // Where a store lives: a path the player named, or the game's own default location, the only
    // place where a damaged store is moved aside and replaced.
    enum class Place { given, own };

    // Opens the file. A store that cannot be written is read and played on in memory; one that is
    // damaged is moved aside at the game's own place and refused elsewhere (PrefsRefused).
    explicit Prefs(std::string path, Place place = Place::given);
    // In memory only; commit() writes nothing.
    Prefs();
    // The values of an existing store, read without changing anything on disk; commit() writes
    // nothing. nullptr, with the reason in why, when the store is missing, unreadable or damaged.
    static std::unique_ptr<Prefs> inspect(const std::string& path, std::string& why);
    // Commits what is still pending.
    ~Prefs();

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key of the other type reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool hasKey(const std::string& key) const;

    // Writing a key of the other type replaces it.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // Adds to an int key and returns the sum; balances and counters stop at the ends of int.
    int addInt(const std::string& key, int by);
    void deleteKey(const std::string& key);
    void deleteAll();

    // One transaction for everything written since the last commit; nothing to do when clean.
    void commit();

    // Frames since the last commit that reached the file whose writes are not in it, and every
    // frame that wrote a value the file cannot keep (NaN); always 0 for a store kept in memory on
    // purpose.
    int unsavedFrames() const { return unsavedFrames_ + droppedFrames_; }
    // "prefs: N frames of preferences not saved to PATH"; empty when nothing was lost.
    std::string unsavedReport() const;

    const std::map<std::string, Value>& values() const { return values_; }
    // Called with the key of every write, in the order they happen (tests follow orders by it).
    void setWriteObserver(std::function<void(const std::string& key)> observer) {
        observer_ = std::move(observer);
    }
    const std::string& path() const { return path_; }
    // {"key": value, ...}: ints as integers, floats in their shortest form that reads back exactly.
    std::string toJson() const;

  private:
    using Entry = std::map<std::string, Value>::value_type;

    void set(const std::string& key, Value value);
    // Drops repeats from written_; the order of the writes within one commit does not matter.
    void dedupeWritten();

    std::string path_;
    std::map<std::string, Value> values_;
    // The entries written since the last commit, possibly more than once: a push per write costs
    // no allocation and no second lookup. Map nodes stay put until erased, and deleteKey removes
    // an entry from here before erasing it.
    std::vector<const Entry*> written_;
    std::set<std::string> deleted_;
    bool clearAll_ = false;
    int unsavedFrames_ = 0;
    int droppedFrames_ = 0;
    bool wroteSinceCommit_ = false;
    std::function<void(const std::string&)> observer_;
    std::unique_ptr<PrefsDatabase> db_;
};

}  // namespace engine
