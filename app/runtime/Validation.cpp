#include "app/runtime/Validation.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "app/runtime/Runtime.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace diver {

std::vector<engine::DataProblem> validateData(const std::string& dataDir) {
    RuntimeOptions opts;
    opts.dataDir = dataDir;
    opts.prefsPath = ":memory:";
    Runtime rt(opts);  // components may look for the engine while their data is read
    // Every panel is read, opened or not.
    rt.loader().setDeferHidden(false);
    auto problems = rt.loader().validateAll();
    engine::DataChecks::runAll(rt.loader(), problems);
    return problems;
}

std::vector<std::string> problemLines(const std::vector<engine::DataProblem>& problems) {
    // Up to this many files are still named one by one.
    constexpr size_t namedFiles = 3;
    // Files of one folder only: the levels, say, and never unrelated files that share a reason.
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    std::map<Key, std::vector<const engine::DataProblem*>> byProblem;
    std::vector<Key> order;
    for (const auto& p : problems) {
        const Key key{std::filesystem::path(p.file).parent_path().string(), p.path, p.field,
                      p.reason};
        auto& group = byProblem[key];
        if (group.empty()) order.push_back(key);
        // A prefab that several checks build says what is wrong with it once.
        if (std::none_of(group.begin(), group.end(),
                         [&](const engine::DataProblem* q) { return q->file == p.file; }))
            group.push_back(&p);
    }
    std::vector<std::string> lines;
    for (const Key& key : order) {
        const auto& group = byProblem[key];
        if (group.size() <= namedFiles) {
            for (const auto* p : group) lines.push_back(p->message());
            continue;
        }
        engine::DataProblem first = *group.front();
        first.file += " and " + std::to_string(group.size() - 1) + " other files";
        lines.push_back(first.message());
    }
    return lines;
}

}  // namespace diver
