/*
 * Hands each fuzzer input to prefsInput, which empties its scratch folder first.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/PrefsInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prefsInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
