#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>

#include "engine/platform/WebClient.h"

namespace engine {

// The web client on libcurl's multi interface, without threads of its own: poll() advances every
// transfer without blocking. Only http and https addresses are fetched; an answer counts only
// with a 2xx status and a body of at most maxBodyBytes.
class CurlWebClient : public WebClient {
  public:
    static constexpr std::size_t maxBodyBytes = 1024;

    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{10000};
    };

    CurlWebClient();
    explicit CurlWebClient(Timeouts timeouts);
    // Requests still under way fail.
    ~CurlWebClient() override;

    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    // A refused address fails at once; anything else finishes in a later poll().
    std::shared_ptr<WebRequest> get(const std::string& url) override;
    void poll() override;

    std::size_t activeCount() const { return transfers_.size(); }

  private:
    struct Transfer;

    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user);
    void finish(Transfer& transfer, int result);
    bool started();

    Timeouts timeouts_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
