#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// What the game asked of the outside services, in order, each call with the frame it was made
// in (a call between frames counts for the next one):
// {"frame": 12, "service": "ads", "call": "loadBanner", "unit": ..., "request": {...}}.
// Records only while started, so a long session in a window keeps nothing.
class ServiceLog {
  public:
    using Json = nlohmann::ordered_json;

    ServiceLog();
    ~ServiceLog();

    // Starts afresh.
    void start();
    void stop();
    bool recording() const { return recording_; }

    // Adds a call with the fields of `details` (an object) after frame, service and call.
    void record(const std::string& service, const std::string& call);
    void record(const std::string& service, const std::string& call, const Json& details);

    // Every call since start, oldest first.
    const Json& calls() const { return *calls_; }

  private:
    bool recording_ = false;
    std::unique_ptr<Json> calls_;
};

}  // namespace engine
