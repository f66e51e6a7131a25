#pragma once

#include <string>
#include <utility>

namespace engine {

// One GET and its outcome. The web client finishes it during its poll, on the main loop; game
// code waits until isDone().
class WebRequest {
  public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status of the answer; 0 when none arrived.
    long statusCode() const { return statusCode_; }
    const std::string& text() const { return text_; }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }

    // For web clients. A request finishes once; finishing it again is a fault of the client.
    void succeed(long statusCode, std::string text);
    void fail(std::string error, long statusCode = 0);

  private:
    void finish(const char* how);

    std::string url_;
    bool done_ = false;
    long statusCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
