#include <gtest/gtest.h>

#include "fuzz/ScriptInput.h"
#include "tests/support/FuzzFiles.h"

// The input script and command line fuzzer's seeds and every input it ever found a fault with.
TEST(ScriptFuzzFindings, EachParsesOrEndsInItsError) {
    for (const auto& [name, bytes] : test::fuzzFiles("script")) {
        SCOPED_TRACE(name);
        fuzz::scriptInput(bytes);
    }
}
