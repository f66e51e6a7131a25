#include <gtest/gtest.h>

#include "fuzz/DateInput.h"
#include "fuzz/ScriptInput.h"
#include "tests/support/FuzzFiles.h"

// The input script and command line fuzzer's seeds and every input it ever found a fault with.
TEST(ScriptFuzzFindings, EachParsesOrEndsInItsError) {
    for (const auto& [name, bytes] : test::fuzzFiles("script")) {
        SCOPED_TRACE(name);
        fuzz::scriptInput(bytes);
    }
}

// The date endpoint's answer parser: its seeds and every answer it ever found a fault with.
TEST(DateFuzzFindings, EachParsesToARealTimeOrToNothing) {
    for (const auto& [name, bytes] : test::fuzzFiles("date")) {
        SCOPED_TRACE(name);
        fuzz::dateInput(bytes);
    }
}
