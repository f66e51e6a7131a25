/*
 * Passes each libFuzzer input to dataFileInput; returning 0 marks it as processed.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/DataFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::dataFileInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
