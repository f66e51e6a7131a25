/*
 * Puts a web client that is loaded on demand behind the ordinary request interface. Requests made
 * before the load wait in a list; the next poll tries the load, sends each one through the
 * module's client, and copies the outcome back to the request the caller holds once it is known.
 * After the attempt, a new request goes straight to that client or fails at once.
 */
#include "engine/platform/ModuleWebClient.h"

#include <utility>

#include "engine/core/InstallPaths.h"
#include "engine/core/LoadableModule.h"
#include "engine/platform/WebAddress.h"

namespace engine {

ModuleWebClient::ModuleWebClient() : ModuleWebClient(engine::modulePath(moduleFile)) {}

ModuleWebClient::ModuleWebClient(std::string modulePath) : path_(std::move(modulePath)) {}

ModuleWebClient::~ModuleWebClient() = default;

bool ModuleWebClient::load() {
    if (tried_) return client_ != nullptr;
    // Set before the attempt, so a failed load is remembered and not tried again.
    tried_ = true;
    using Create = WebClient* (*)();
    auto create = reinterpret_cast<Create>(moduleEntry(path_, "diverCreateWebClient", loadError_));
    if (!create) return false;
    client_.reset(create());
    if (!client_) loadError_ = "diverCreateWebClient gave no client";
    return client_ != nullptr;
}

void ModuleWebClient::failForModule(WebRequest& request) const {
    request.fail("GET " + printableAddress(request.url()) + ": the web module \"" + path_ +
                 "\" did not load: " + loadError_);
}

std::shared_ptr<WebRequest> ModuleWebClient::get(const std::string& url) {
    if (client_) return client_->get(url);
    auto request = std::make_shared<WebRequest>(url);
    if (tried_) {
        failForModule(*request);
    } else {
        waiting_.push_back(request);
    }
    return request;
}

void ModuleWebClient::poll() {
    if (!waiting_.empty()) {
        load();
        for (auto& w : waiting_) {
            if (client_) {
                forwarded_.emplace_back(w, client_->get(w->url()));
            } else {
                failForModule(*w);
            }
        }
        waiting_.clear();
    }
    if (client_) client_->poll();
    // The predicate also settles: first is the caller's request, second the module's. A finished
    // pair is dropped, so it is settled only once.
    std::erase_if(forwarded_, [](const auto& f) {
        const WebRequest& inner = *f.second;
        if (!inner.isDone()) return false;
        if (inner.succeeded()) {
            f.first->succeed(inner.statusCode(), inner.text());
        } else {
            f.first->fail(inner.error(), inner.statusCode());
        }
        return true;
    });
}

}  // namespace engine
