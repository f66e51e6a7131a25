#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/runtime/Runtime.h"
#include "engine/scene/DataChecks.h"
#include "fuzz/FuzzInputs.h"

namespace fuzz {

namespace detail {

// A copy of the game's data, made once per process; one file at a time is replaced and put back.
class DataCopy {
  public:
    DataCopy() : dir_(scratch_.path() / "data") {
        std::filesystem::copy(DIVER_DATA_DIR, dir_, std::filesystem::copy_options::recursive);
        for (const std::string& f : engine::DataChecks::checkedFiles())
            (f.ends_with('/') ? folders_ : files_).push_back(f);
    }
    std::string dir() const { return dir_.string(); }

    // A file some check reads on its own, or a file of a folder some check reads file by file.
    bool known(const std::string& file) const {
        if (std::find(files_.begin(), files_.end(), file) != files_.end()) return true;
        for (const std::string& folder : folders_)
            if (file.starts_with(folder) && file.ends_with(".json") &&
                file.find('/', folder.size()) == std::string::npos &&
                std::filesystem::is_regular_file(std::filesystem::path(DIVER_DATA_DIR) / file))
                return true;
        return false;
    }

    void replace(const std::string& file, std::string_view text) const {
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    void restore(const std::string& file) const {
        std::ifstream in(std::filesystem::path(DIVER_DATA_DIR) / file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        replace(file, text);
    }

  private:
    ScratchDir scratch_;
    std::filesystem::path dir_;
    std::vector<std::string> files_, folders_;
};

}  // namespace detail

// A line past this quotes more of the file than a reader can use.
constexpr size_t longestProblemLine = 4096;

// The first line names a data file ("dive/stats.json", "levels/Garden01.json",
// "sprites/Coin.json"), the rest is its
// new text; validate's checks of that file (for a level, of its scene as well) then run over a
// copy of the data. Each must end in problems, of lines a reader can take in; anything escaping
// them is a finding. Returns the problems.
inline std::vector<engine::DataProblem> dataFileInput(std::string_view input) {
    static const detail::DataCopy copy;
    const size_t eol = input.find('\n');
    if (eol == std::string_view::npos) return {};
    const std::string file(input.substr(0, eol));
    if (!copy.known(file)) return {};
    copy.replace(file, input.substr(eol + 1));
    // The engine as validate has it; a loader of its own each time, since a loader keeps the
    // files it has read.
    static diver::Runtime runtime([&] {
        diver::RuntimeOptions options;
        options.dataDir = copy.dir();
        options.prefsPath = ":memory:";
        return options;
    }());
    std::vector<engine::DataProblem> problems;
    {
        engine::SceneLoader loader(copy.dir());
        engine::SceneLoader::setInstance(&loader);
        if (file.starts_with("levels/")) {
            const std::string scene = file.substr(7, file.size() - 7 - 5);
            problems = loader.validateScene(scene);
            engine::DataChecks::checkScene(loader, scene, problems);
        }
        engine::DataChecks::checkFile(loader, file, problems);
        engine::SceneLoader::setInstance(&runtime.loader());
    }
    copy.restore(file);
    for (const auto& p : problems) {
        const std::string text = p.message();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            if (end - start > longestProblemLine) finding();
            start = end + 1;
        }
    }
    return problems;
}

}  // namespace fuzz
