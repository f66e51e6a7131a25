/*
 * Remembers the requests made and, once an answer is scripted, finishes the open ones with it at
 * the next poll().
 */
#include "engine/platform/FakeWebClient.h"

namespace engine {

std::shared_ptr<WebRequest> FakeWebClient::get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    requests_.push_back(request);
    return request;
}

void FakeWebClient::poll() {
    if (!answer_) return;
    // The loop runs over a copy of the list, so requests_ can grow meanwhile without upsetting it.
    for (auto& request : pending()) {
        if (answer_->error.empty())
            request->succeed(answer_->statusCode, answer_->text);
        else
            request->fail(answer_->error, answer_->statusCode);
    }
}

std::vector<std::shared_ptr<WebRequest>> FakeWebClient::pending() const {
    std::vector<std::shared_ptr<WebRequest>> waiting;
    for (const auto& request : requests_)
        if (!request->isDone()) waiting.push_back(request);
    return waiting;
}

}  // namespace engine
