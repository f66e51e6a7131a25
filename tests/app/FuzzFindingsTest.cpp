#include <gtest/gtest.h>

#include <cstring>

#include "fuzz/DataFileInput.h"
#include "fuzz/DateInput.h"
#include "fuzz/ScriptInput.h"
#include "tests/support/FuzzFiles.h"
#include "tests/support/TempDir.h"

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

// Validate's checks of one data file at a time: the data file fuzzer's seeds (every kind of file,
// also nested 50,001 deep) and every file it ever found a fault with.
TEST(DataFileFuzzFindings, EachEndsInItsProblems) {
    for (const auto& [name, bytes] : test::fuzzFiles("datafile")) {
        SCOPED_TRACE(name);
        fuzz::dataFileInput(bytes);
    }
}

// Each kind of file is checked on its own: a fault in it is found without the rest of the data.
TEST(DataFileFuzzFindings, OneFileAloneFindsItsFault) {
    struct Edit {
        const char* file;
        const char* from;
        const char* to;
        const char* found;
    };
    const Edit edits[] = {
        {"dive/stats.json", "123.5", "1.8e19", "JumpPower[0]"},
        {"tables/payout.json", "20", "2.5", "starBonus"},
        {"services/dateEndpoint.json", "http://", "file://", "url"},
        {"profile/UnpricedOutfits.json", "[", "[-1, ", "outfits"},
        {"levels/Garden01.json", "\"statLevel\": 1", "\"statLevel\": 40", "statLevel"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.file);
        std::string text = test::readBytes(std::string(DIVER_DATA_DIR) + "/" + e.file);
        const size_t at = text.find(e.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(e.from), e.to);
        bool found = false;
        for (const auto& p : fuzz::dataFileInput(std::string(e.file) + "\n" + text))
            found |= p.message().find(e.found) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_TRUE(fuzz::dataFileInput(std::string(e.file) + "\n" +
                                        test::readBytes(std::string(DIVER_DATA_DIR) + "/" + e.file))
                        .empty());
    }
}
