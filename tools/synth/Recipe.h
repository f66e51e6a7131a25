#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace synth {

// One object of the sound table, read field by field; a bad value throws an error naming the
// table, the field's path and the value.
class Recipe {
  public:
    Recipe(const nlohmann::json& value, std::string file, std::string path);

    // Throws on a field that nothing has read, so a misspelt name is not silently left out.
    void refuseUnread() const;

    bool has(const std::string& key) const { return value_.contains(key); }
    double number(const std::string& key) const;
    // A number above zero: lengths, frequencies, decays.
    double positive(const std::string& key) const;
    int integer(const std::string& key) const;
    uint64_t seed(const std::string& key = "seed") const;
    std::string text(const std::string& key) const;
    Recipe object(const std::string& key) const;
    // A non-empty list of objects or of numbers.
    std::vector<Recipe> objects(const std::string& key) const;
    std::vector<double> numbers(const std::string& key) const;
    std::vector<int> integers(const std::string& key) const;

    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

  private:
    const nlohmann::json& field(const std::string& key) const;
    const nlohmann::json& list(const std::string& key) const;
    std::string pathOf(const std::string& key) const;
    Recipe(const nlohmann::json& value, std::string file, std::string path,
           std::shared_ptr<std::set<std::string>> read);
    void refuseUnreadIn(const nlohmann::json& value, const std::string& path) const;
    static double numberAt(const nlohmann::json& v, const Recipe& owner, const std::string& key);

    const nlohmann::json& value_;
    std::string file_, path_;
    std::shared_ptr<std::set<std::string>> read_;  // the paths read, shared by every part
};

}  // namespace synth
