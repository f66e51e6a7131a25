#include <gtest/gtest.h>

#include "fuzz/PrefsInput.h"
#include "tests/support/FuzzFiles.h"

// The store fuzzer's seeds and every input it ever found a fault with.
TEST(PrefsFuzzFindings, EachStoreLoadsWhatItCanAndKeepsIt) {
    for (const auto& [name, bytes] : test::fuzzFiles("prefs")) {
        SCOPED_TRACE(name);
        fuzz::prefsInput(bytes);
    }
}
