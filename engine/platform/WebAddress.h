#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for an http:// or https:// address (scheme in any case) with something after the scheme
// and no control characters. Only such addresses are fetched or opened.
bool isWebAddress(std::string_view address);

// The address made safe to print: credentials (user:password@) become ***, control characters
// become \xNN.
std::string printableAddress(std::string_view address);

}  // namespace engine
