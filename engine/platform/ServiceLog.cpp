/*
 * Keeps the recorded calls as one JSON array behind a pointer, since the header only
 * forward-declares the JSON type; start opens recording, record appends and stop discards.
 */
#include "engine/platform/ServiceLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

ServiceLog::ServiceLog() : calls_(std::make_unique<Json>(Json::array())) {}

ServiceLog::~ServiceLog() = default;

void ServiceLog::start() {
    *calls_ = Json::array();
    recording_ = true;
}

// Empties the array too, so calls() must be read before stopping.
void ServiceLog::stop() {
    recording_ = false;
    *calls_ = Json::array();
}

void ServiceLog::record(const std::string& service, const std::string& call) {
    record(service, call, Json::object());
}

void ServiceLog::record(const std::string& service, const std::string& call, const Json& details) {
    if (!recording_) return;
    Engine* engine = Engine::currentOrNull();
    Json entry = {
        {"frame", engine ? engine->currentFrame() : 0}, {"service", service}, {"call", call}};
    // A detail named frame, service or call replaces that field's value.
    for (auto it = details.begin(); it != details.end(); ++it) entry[it.key()] = it.value();
    calls_->push_back(std::move(entry));
}

}  // namespace engine
