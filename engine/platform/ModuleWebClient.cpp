#include "engine/platform/ModuleWebClient.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/WebAddress.h"

namespace engine {

namespace {

std::string besideExecutable(const char* file) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return file;
    return (exe.parent_path() / file).string();
}

}  // namespace

ModuleWebClient::ModuleWebClient() : ModuleWebClient(besideExecutable(moduleFile)) {}

ModuleWebClient::ModuleWebClient(std::string modulePath) : path_(std::move(modulePath)) {}

// The module stays mapped to the end of the process: curl keeps global state and exit handlers.
ModuleWebClient::~ModuleWebClient() = default;

bool ModuleWebClient::load() {
    if (tried_) return client_ != nullptr;
    tried_ = true;
    void* handle = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loadError_ = why ? why : "dlopen failed";
        return false;
    }
    using Create = WebClient* (*)();
    auto create = reinterpret_cast<Create>(dlsym(handle, "diverCreateWebClient"));
    if (!create) {
        loadError_ = "it has no diverCreateWebClient";
        return false;
    }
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
