#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WebClient.h"

namespace engine {

// The web client of the running game. The curl client lives in a module of its own beside the
// executable and is loaded at the poll after the first request, so a run that fetches nothing
// maps none of curl's libraries (TLS, Kerberos, LDAP and the rest), and the frame that first asks
// does not wait for them. Without the module every request fails, naming the file and why it did
// not load: the first ones at that poll, later ones at once.
class ModuleWebClient : public WebClient {
  public:
    static constexpr const char* moduleFile = "diver_web.so";

    // The module beside the running executable.
    ModuleWebClient();
    explicit ModuleWebClient(std::string modulePath);
    ~ModuleWebClient() override;

    ModuleWebClient(const ModuleWebClient&) = delete;
    ModuleWebClient& operator=(const ModuleWebClient&) = delete;

    std::shared_ptr<WebRequest> get(const std::string& url) override;
    void poll() override;

    const std::string& modulePath() const { return path_; }

  private:
    bool load();
    void failForModule(WebRequest& request) const;

    std::string path_;
    // Asked before the module loaded: waiting for it, then finished from the module's own.
    std::vector<std::shared_ptr<WebRequest>> waiting_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::shared_ptr<WebRequest>>> forwarded_;
    bool tried_ = false;
    std::string loadError_;
    std::unique_ptr<WebClient> client_;
};

// The module's entry point: a new curl web client with the default timeouts.
extern "C" __attribute__((visibility("default"))) WebClient* diverCreateWebClient();

}  // namespace engine
