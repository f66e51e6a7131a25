#pragma once

#include <memory>
#include <string>

#include "engine/platform/WebRequest.h"

namespace engine {

// Plain GET requests with a text result or an error.
class WebClient {
  public:
    virtual ~WebClient();

    virtual std::shared_ptr<WebRequest> get(const std::string& url) = 0;

    // Once per frame: advances the transfers and finishes the requests that are over.
    virtual void poll() {}
};

}  // namespace engine
