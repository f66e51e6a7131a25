#include <gtest/gtest.h>

#include "fuzz/SceneInput.h"
#include "tests/support/FuzzFiles.h"

// The scene fuzzer's seeds and every input it ever found a fault with.
TEST(SceneFuzzFindings, EachLoadsOrReportsItsProblems) {
    for (const auto& [name, bytes] : test::fuzzFiles("scene")) {
        SCOPED_TRACE(name);
        fuzz::sceneInput(bytes);
    }
}
