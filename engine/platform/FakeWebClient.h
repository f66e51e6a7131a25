#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WebClient.h"

namespace engine {

// A web client for tests. Requests stay under way until the test finishes them (through
// requests() or pending()), or, with an answer scripted, all finish with it at the next poll().
class FakeWebClient : public WebClient {
  public:
    struct Answer {
        long statusCode = 200;
        std::string text;
        std::string error;  // not empty: the request fails with it

        static Answer success(std::string text) { return {200, std::move(text), ""}; }
        static Answer failure(std::string error) { return {0, "", std::move(error)}; }
    };

    std::shared_ptr<WebRequest> get(const std::string& url) override;
    void poll() override;

    // Nothing scripted: requests wait for the test.
    void setAnswer(std::optional<Answer> answer) { answer_ = std::move(answer); }

    // Every request made, oldest first.
    const std::vector<std::shared_ptr<WebRequest>>& requests() const { return requests_; }
    std::vector<std::shared_ptr<WebRequest>> pending() const;

  private:
    std::optional<Answer> answer_;
    std::vector<std::shared_ptr<WebRequest>> requests_;
};

}  // namespace engine
