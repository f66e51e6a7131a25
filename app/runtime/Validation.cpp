#include "app/runtime/Validation.h"

#include "app/runtime/Runtime.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"

namespace diver {

std::vector<engine::DataProblem> validateData(const std::string& dataDir) {
    RuntimeOptions opts;
    opts.dataDir = dataDir;
    opts.prefsPath = ":memory:";
    Runtime rt(opts);  // components may look for the engine while their data is read
    auto problems = rt.loader().validateAll();
    engine::DataChecks::runAll(rt.loader(), problems);
    return problems;
}

}  // namespace diver
