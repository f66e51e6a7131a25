#include "engine/scene/DataChecks.h"

namespace engine {

namespace {
std::vector<DataChecks::Check>& checks() {
    static std::vector<DataChecks::Check> list;
    return list;
}
}  // namespace

bool DataChecks::add(Check check) {
    checks().push_back(std::move(check));
    return true;
}

void DataChecks::runAll(SceneLoader& loader, std::vector<DataProblem>& problems) {
    for (auto& c : checks()) c(loader, problems);
}

}  // namespace engine
