/*
 * Hands each fuzzer input to scriptInput, which swallows only the two expected error types.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/ScriptInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scriptInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
