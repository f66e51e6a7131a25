/*
 * Hands each fuzzer input to sceneInput; exceptions other than DataError escape and end the run.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/SceneInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::sceneInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
