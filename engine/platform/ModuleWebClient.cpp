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
    tried_ = true;
    using Create = WebClient* (*)();
    auto create = reinterpret_cast<Create>(moduleEntry(path_, "diverCreateWebClient", loadError_));
    if (!create) return false;
    client_.reset(create());
    if (!client_) loadError_ = "diverCreateWebClient gave no client";
    return client_ != nullptr;
}

std::shared_ptr<WebRequest> ModuleWebClient::get(const std::string& url) {
    if (load()) return client_->get(url);
    auto request = std::make_shared<WebRequest>(url);
    request->fail("GET " + printableAddress(url) + ": the web module \"" + path_ +
                  "\" did not load: " + loadError_);
    return request;
}

void ModuleWebClient::poll() {
    if (client_) client_->poll();
}

}  // namespace engine
