#include "app/runtime/Validation.h"

#include "app/runtime/Runtime.h"
#include "engine/scene/SceneLoader.h"

namespace diver {

namespace {
std::vector<DataCheck>& checks() {
    static std::vector<DataCheck> list;
    return list;
}
}  // namespace

bool addDataCheck(DataCheck check) {
    checks().push_back(std::move(check));
    return true;
}

std::vector<engine::DataProblem> validateData(const std::string& dataDir) {
    RuntimeOptions opts;
    opts.dataDir = dataDir;
    opts.prefsPath = ":memory:";
    Runtime rt(opts);  // components may look for the engine while their data is read
    auto problems = rt.loader().validateAll();
    for (auto& c : checks()) c(dataDir, problems);
    return problems;
}

}  // namespace diver
