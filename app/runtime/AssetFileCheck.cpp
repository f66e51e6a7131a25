// What `diver validate` checks of the asset files the data names, beyond their names: every look
// and every figure a skinned renderer shows is read whole, each figure a renderer may show (its
// own, and every look of the list that holds it) has its pieces on bones the renderer's skeleton
// has, and every notification icon is a picture. The readers check each file's numbers (sizes,
// colours, sample rates) and name the file. A run reads a figure only when it first shows it.
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/render/BoneFigure.h"
#include "engine/render/PngFile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "game/profile/CharacterManager.h"

namespace diver {

namespace {

using engine::DataProblem;

// The figures of one data folder, each read once for the whole check.
class Figures {
  public:
    explicit Figures(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    const engine::FigureData* get(const std::string& name, std::vector<DataProblem>& problems) {
        auto [it, fresh] = read_.try_emplace(name);
        if (fresh) {
            try {
                it->second = engine::BoneFigure::loadFigure(dataDir_, name);
            } catch (const engine::DataError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            }
        }
        return it->second ? &*it->second : nullptr;
    }
    std::string file(const std::string& name) const {
        return engine::BoneFigure::figureFile(dataDir_, name);
    }

  private:
    std::string dataDir_;
    std::map<std::string, std::optional<engine::FigureData>> read_;
};

// The look lists, by each figure they hold.
std::map<std::string, std::vector<std::string>> lookLists(const std::string& dataDir,
                                                          std::vector<DataProblem>& problems) {
    std::map<std::string, std::vector<std::string>> out;
    try {
        const game::CharacterManager m = game::CharacterManager::load(dataDir);
        for (auto* list : {&m.hatHairs, &m.hairs, &m.hats, &m.outfits}) {
            std::vector<std::string> names;
            for (const engine::SkinnedMesh& mesh : *list) names.push_back(mesh.name());
            for (const std::string& n : names) out[n] = names;
        }
    } catch (const engine::DataError& e) {
        problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
    return out;
}

// A missing bone is reported once, for the first tree that lacks it.
void checkBones(const engine::SkinnedMeshRenderer& r, const std::string& figure,
                const std::string& treeFile, Figures& figures,
                std::set<std::pair<std::string, std::string>>& reported,
                std::vector<DataProblem>& out) {
    const engine::FigureData* data = figures.get(figure, out);
    if (!data) return;
    const engine::Object& root = r.boneRoot();
    for (size_t i = 0; i < data->parts.size(); ++i) {
        const engine::FigurePart& p = data->parts[i];
        if (!p.bone.empty() && !root.find(p.bone) && reported.insert({figure, p.bone}).second)
            out.push_back(
                {figures.file(figure), "piece " + std::to_string(i) + " (" + p.slot + ")", "bone",
                 "no bone \"" + p.bone + "\" under " + root.path() + " of " + treeFile +
                     ", whose SkinnedMeshRenderer on " + r.object().path() + " shows it"});
    }
}

const bool assetFileCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, std::vector<DataProblem>& problems) {
        Figures figures(loader.dataDir());
        const auto lists = lookLists(loader.dataDir(), problems);
        for (const auto& [figure, list] : lists) figures.get(figure, problems);
        std::set<std::pair<std::string, std::string>> done, reported;  // (figure, skeleton/bone)
        engine::DataChecks::forEachTree(
            loader,
            [&](const engine::Object& tree, const std::string& file, bool,
                std::vector<DataProblem>& found) {
                engine::DataChecks::forEachComponent(
                    tree, [&](const engine::Object&, const engine::Component& c,
                              const engine::TypeInfo&) {
                        const auto* r = dynamic_cast<const engine::SkinnedMeshRenderer*>(&c);
                        if (!r || r->mesh.empty()) return;
                        const auto it = lists.find(r->mesh);
                        const std::vector<std::string> shown =
                            it != lists.end() ? it->second : std::vector<std::string>{r->mesh};
                        for (const std::string& figure : shown)
                            if (done.insert({figure, file + ":" + r->boneRoot().path()}).second)
                                checkBones(*r, figure, file, figures, reported, found);
                    });
            },
            problems);
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(loader.dataDir() + "/icons", ec)) {
            if (e.path().extension() != ".png") continue;
            try {
                engine::pngSize(e.path().string());
            } catch (const engine::DataError& err) {
                problems.insert(problems.end(), err.problems().begin(), err.problems().end());
            }
        }
    });

}  // namespace

}  // namespace diver
