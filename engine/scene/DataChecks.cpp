/*
 * Keeps lists of data checks that other code registers, and runs them against a SceneLoader,
 * collecting DataProblems in one vector the caller owns. The add functions fill five kinds of
 * entry: general checks, checks bound to named files, load checks stored as file checks, checks
 * per file of a folder, and checks per scene. runAll goes through the lot, while checkFile and
 * checkScene run just the part that one file or scene concerns. The two tree walkers and
 * checkReferences build prefabs or scenes through the loader and look at the resulting objects.
 */
#include "engine/scene/DataChecks.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

struct FileCheck {
    std::vector<std::string> files;
    DataChecks::Check check;
};

// The list is a function static, built on first call, so a check registered from another file's
// static initializer finds it ready whatever the initialization order. The other lists below work
// the same way. A running check must not register more of its own kind, since the loops hold
// references into these vectors.
std::vector<DataChecks::Check>& checks() {
    static std::vector<DataChecks::Check> list;
    return list;
}
std::vector<FileCheck>& fileChecks() {
    static std::vector<FileCheck> list;
    return list;
}
struct FolderCheck {
    std::string folder;
    DataChecks::NameCheck check;
};

std::vector<FolderCheck>& folderChecks() {
    static std::vector<FolderCheck> list;
    return list;
}

// The names of a folder's files, without their extensions, each once.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception, so it gives no names.
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(e.path().stem().string());
    // unique drops only neighbours that are equal, so the sort has to come first. With "fish.json"
    // and "fish.png" in the folder, "fish" comes out once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<DataChecks::SceneCheck>& sceneChecks() {
    static std::vector<DataChecks::SceneCheck> list;
    return list;
}

bool reads(const FileCheck& c, const std::string& file) {
    // An entry ending in a slash matches by prefix: "levels/" covers "levels/3.json". Without the
    // slash only the exact path matches.
    for (const std::string& f : c.files)
        if (f == file || (f.ends_with('/') && file.starts_with(f))) return true;
    return false;
}

// A check that throws is one more problem; the other checks still run.
template <class Run>
void guardedCheck(SceneLoader& loader, std::vector<DataProblem>& problems, const Run& run) {
    try {
        run();
    } catch (const std::exception& e) {
        // No single file is known here, so the data folder stands in for it. Problems the check
        // had added before it threw stay in the list.
        problems.push_back({loader.dataDir(), "", "", e.what()});
    }
}

}  // namespace

// The constant true lets a registration initialise a namespace-scope variable, and so run at
// program start.
bool DataChecks::add(Check check) {
    checks().push_back(std::move(check));
    return true;
}

bool DataChecks::addFileCheck(std::vector<std::string> files, Check check) {
    fileChecks().push_back({std::move(files), std::move(check)});
    return true;
}

bool DataChecks::addLoadCheck(std::vector<std::string> files,
                              std::function<void(const std::string& dataDir)> load) {
    return addFileCheck(std::move(files), [load = std::move(load)](SceneLoader& loader,
                                                                   std::vector<DataProblem>& out) {
        // Caught here, a DataError keeps each of its problems with its own file, path and field.
        // Left to guardedCheck it would shrink to one line of text; other exceptions do go there.
        try {
            load(loader.dataDir());
        } catch (const DataError& e) {
            out.insert(out.end(), e.problems().begin(), e.problems().end());
        }
    });
}

bool DataChecks::addFolderCheck(std::string folder, NameCheck check) {
    folderChecks().push_back({std::move(folder), std::move(check)});
    return true;
}

bool DataChecks::addSceneCheck(SceneCheck check) {
    sceneChecks().push_back(std::move(check));
    return true;
}

void DataChecks::runAll(SceneLoader& loader, std::vector<DataProblem>& problems) {
    checkReferences(loader, problems);
    for (auto& c : fileChecks()) guardedCheck(loader, problems, [&] { c.check(loader, problems); });
    for (auto& c : folderChecks())
        for (const std::string& name : namesIn(loader.dataDir() + "/" + c.folder))
            guardedCheck(loader, problems, [&] { c.check(loader, name, problems); });
    for (const std::string& name : loader.sceneNames()) checkScene(loader, name, problems);
    for (auto& c : checks()) guardedCheck(loader, problems, [&] { c(loader, problems); });
}

void DataChecks::checkFile(SceneLoader& loader, const std::string& file,
                           std::vector<DataProblem>& problems) {
    for (auto& c : fileChecks())
        if (reads(c, file)) guardedCheck(loader, problems, [&] { c.check(loader, problems); });
    for (auto& c : folderChecks()) {
        // The folder is to be registered with its slash. For "sprites/" and "sprites/fish.png" the
        // rest is "fish.png" and the check gets "fish", the same name namesIn gives. Nothing here
        // asks whether the file exists, so the check runs for a deleted one too.
        if (!file.starts_with(c.folder)) continue;
        const std::filesystem::path name = file.substr(c.folder.size());
        guardedCheck(loader, problems, [&] { c.check(loader, name.stem().string(), problems); });
    }
}

std::vector<std::string> DataChecks::checkedFiles() {
    std::vector<std::string> out;
    // The linear search keeps the order of registration, with files before folders, which a set
    // would lose.
    for (auto& c : fileChecks())
        for (const std::string& f : c.files)
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    for (auto& c : folderChecks())
        if (std::find(out.begin(), out.end(), c.folder) == out.end()) out.push_back(c.folder);
    return out;
}

void DataChecks::checkScene(SceneLoader& loader, const std::string& scene,
                            std::vector<DataProblem>& problems) {
    for (auto& c : sceneChecks())
        guardedCheck(loader, problems, [&] { c(loader, scene, problems); });
}

void DataChecks::forEachTree(SceneLoader& loader, const Visit& visit,
                             std::vector<DataProblem>& problems) {
    // Kept apart from the caller's problems, so that the filter below is built from this walk's
    // prefab findings alone.
    std::vector<DataProblem> found;
    for (const std::string& name : loader.prefabNames()) {
        try {
            const auto prefab = loader.buildPrefab(name);
            visit(*prefab, loader.prefabPath(name), true, found);
        } catch (const std::exception&) {
        }
    }
    // The key leaves out the object path, because the same object has a different path in its
    // prefab than in a scene that places it.
    std::set<std::pair<std::string, std::string>> inPrefabs;
    for (auto& p : found) inPrefabs.insert({p.field, p.reason});
    for (const std::string& name : loader.sceneNames()) {
        try {
            std::vector<DataProblem> inScene;
            const auto scene = loader.buildScene(name);
            for (auto& root : scene->roots()) visit(*root, loader.scenePath(name), false, inScene);
            // Only prefab findings filter; the same field and reason in two scenes is reported for
            // both.
            for (auto& p : inScene)
                if (!inPrefabs.count({p.field, p.reason})) found.push_back(p);
        } catch (const std::exception&) {
        }
    }
    problems.insert(problems.end(), found.begin(), found.end());
}

// Visits an object's own components before its children's. Components whose type is not registered
// are passed over.
void DataChecks::forEachComponent(const Object& root, const ComponentVisit& visit) {
    for (const auto& c : root.components())
        if (const TypeInfo* type = TypeRegistry::instance().infoOf(*c)) visit(root, *c, *type);
    for (size_t i = 0; i < root.childCount(); ++i) forEachComponent(*root.child(i), visit);
}

void DataChecks::checkReferences(SceneLoader& loader, std::vector<DataProblem>& problems) {
    // Holds indices, not pointers, because problems grows during the walk and may move its
    // elements.
    std::map<std::pair<std::string, std::string>, size_t> seen;  // (path, field) to its problem
    std::map<size_t, int> alsoIn;
    for (const std::string& name : loader.sceneNames()) {
        std::unique_ptr<Scene> scene;
        try {
            scene = loader.buildScene(name);
        } catch (const std::exception&) {
            continue;  // the loader reports it
        }
        for (auto& root : scene->roots())
            forEachComponent(*root, [&](const Object& o, const Component& c, const TypeInfo& type) {
                for (const FieldInfo& f : type.fields) {
                    // A reference writes itself as an object path or null, so the written value
                    // shows whether it is set without knowing the handle's type.
                    if (!f.reference || f.optional || !f.write(&c).is_null()) continue;
                    const std::string field = type.name + "." + f.name;
                    // problems.size() is the index the push_back below will fill. If the key is
                    // already there, try_emplace leaves the first index in place and only the
                    // repeat is counted.
                    auto [at, added] = seen.try_emplace({o.path(), field}, problems.size());
                    if (!added) {
                        ++alsoIn[at->second];
                        continue;
                    }
                    problems.push_back({loader.scenePath(name), o.path(), field,
                                        "left null, but the game reads it: give an object path"});
                }
            });
    }
    // Done last, when the counts are final. A field left null on the same object path in three
    // scenes gives one problem, filed under the first scene and ending "(also in 2 more scenes)".
    for (auto [index, more] : alsoIn)
        problems[index].reason += " (also in " + std::to_string(more) + " more scenes)";
}

}  // namespace engine
