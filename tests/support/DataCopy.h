#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/LinkedData.h"
#include "tests/support/TempDir.h"

namespace test {

// A private, changeable copy of the game's data, removed with its folder, for tests that break
// files on purpose and look for the report. It links to the real files until one is changed, so
// change it only through these calls: a file written below path() by other means may land in
// the real data.
class DataCopy {
  public:
    DataCopy() { linkAll(DIVER_DATA_DIR, root_); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    std::string dir() const { return root_.string(); }
    const std::filesystem::path& path() const { return root_; }

    // Replaces the first `from` in the file (a path below the data folder) with `to`. A `from`
    // that is not there fails the test: the copy would then break nothing.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = ownFile(root_, file).string();
        std::string text = readBytes(path);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "fixture: no \"" << from << "\" in " << path;
        if (at == std::string::npos) return;
        text.replace(at, from.size(), to);
        writeBytes(path, text);
    }
    // Puts a file of these contents there, new or in place of one.
    void write(const std::string& file, const std::string& text) {
        writeBytes(ownFile(root_, file).string(), text);
    }
    // Takes the file out of the copy; false when it was not there.
    bool remove(const std::string& file) { return std::filesystem::remove(ownFile(root_, file)); }

  private:
    TempDir tmp_;
    std::filesystem::path root_ = tmp_.path() / "data";
};

}  // namespace test
