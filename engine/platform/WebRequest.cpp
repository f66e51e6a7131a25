/*
 * Records the single outcome of a request: succeed() and fail() both go through finish() first, so
 * a second attempt throws before status, text or error change.
 */
#include "engine/platform/WebRequest.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/WebAddress.h"

namespace engine {

void WebRequest::finish(const char* how) {
    if (done_)
        throw std::logic_error(std::string("WebRequest::") + how + ": GET " +
                               printableAddress(url_) + " has already finished");
    done_ = true;
}

void WebRequest::succeed(long statusCode, std::string text) {
    finish("succeed");
    statusCode_ = statusCode;
    text_ = std::move(text);
}

void WebRequest::fail(std::string error, long statusCode) {
    finish("fail");
    statusCode_ = statusCode;
    // An empty error gets a default message because succeeded() takes an empty error_ for success.
    error_ = error.empty() ? "GET " + printableAddress(url_) + ": failed" : std::move(error);
}

}  // namespace engine
