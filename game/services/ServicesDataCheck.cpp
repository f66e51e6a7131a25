// `diver validate` checks that the scenes bring what the outside services rely on: the launch
// scene's ads holder, notification scheduler and analytics start-up, and the menu's consent
// screen with both answers and working links, and its review prompt.
#include "engine/core/Scene.h"
#include "engine/platform/WebAddress.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/menu/SettingsLoader.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/AppReviewManager.h"
#include "game/services/GDPRActivator.h"
#include "game/services/GDPRManager.h"
#include "game/services/NotificationManager.h"

namespace game {

namespace {

// Collects the components of type T from every root of the scene. The pointers do not own
// anything: the caller has to keep the scene alive while it uses them.
template <class T>
std::vector<T*> all(const engine::Scene& scene) {
    std::vector<T*> out;
    for (auto& root : scene.roots())
        for (T* c : root->getComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// Examines the scene as the loader builds it, not its JSON text. A scene that cannot be built ends
// this check quietly.
void checkLaunch(engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
    const std::string file = loader.dataDir() + "/scenes/Launch.json";
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = loader.buildScene("Launch");
    } catch (const engine::DataError&) {
        return;  // the loader reports it
    }
    auto holders = all<ADLoader>(*scene);
    if (holders.size() != 1)
        problems.push_back({file, "", "ADLoader",
                            "expected one ads holder, found " + std::to_string(holders.size())});
    // Runs whatever the count was: with two holders, the wrong number is reported and each holder
    // is still examined.
    for (ADLoader* h : holders) {
        if (h->object().tag() != "ADs")
            problems.push_back(
                {file, h->object().path(), "tag",
                 "the ads holder must be tagged \"ADs\", not \"" + h->object().tag() + "\""});
        try {
            // Loaded only to see whether it throws; the result is dropped.
            ADManager::load(loader.dataDir(), h->adManager);
        } catch (const engine::DataError& e) {
            // Quotes just the first problem of the failed load, so one holder adds at most one
            // line about its ads data.
            problems.push_back({file, h->object().path(), "ADLoader.adManager",
                                "\"" + h->adManager + "\": " + e.problems().front().message()});
        }
    }
    if (all<NotificationManager>(*scene).size() != 1)
        problems.push_back(
            {file, "", "NotificationManager", "expected one notification scheduler"});
    // Unlike the scheduler, more than one is accepted here; only a scene with none is reported.
    if (all<AnalyticsInit>(*scene).empty())
        problems.push_back({file, "", "AnalyticsInit", "the analytics start-up is missing"});
}

void checkMenu(engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
    const std::string file = loader.dataDir() + "/scenes/Menu.json";
    std::unique_ptr<engine::Scene> scene;
    try {
        scene = loader.buildScene("Menu");
    } catch (const engine::DataError&) {
        return;
    }
    auto activators = all<GDPRActivator>(*scene);
    // The size is compared first, so element 0 is read only when there is exactly one.
    if (activators.size() != 1 || !activators[0]->gdprOBJ)
        problems.push_back(
            {file, "", "GDPRActivator", "expected one consent switch naming its gdprOBJ"});
    int declines = 0, accepts = 0;
    for (GDPRManager* m : all<GDPRManager>(*scene)) {
        const engine::Object* parent = m->object().parent();
        // Exact spelling matters: an answer without a parent, or under one of any other name,
        // counts as an accept button.
        const bool decline = parent && parent->name() == "Dont Accept";
        (decline ? declines : accepts)++;
        if (!m->GDPROBJ)
            problems.push_back({file, m->object().path(), "GDPRManager.GDPROBJ", "not set"});
        // decline is true only when there is a parent, so the pointer needs no test of its own.
        if (decline && !parent->getComponent<engine::Text>())
            problems.push_back({file, parent->path(), "Text", "the decline answer needs a text"});
    }
    // Counted apart, so a renamed decline parent shows up: the scene then has two accepts and no
    // decline, reported as "found 2 and 0".
    if (declines != 1 || accepts != 1)
        problems.push_back({file, "", "GDPRManager",
                            "expected one accept and one \"Dont Accept\" answer, found " +
                                std::to_string(accepts) + " and " + std::to_string(declines)});
    for (GDPRLinks* link : all<GDPRLinks>(*scene)) {
        const engine::Object* parent = link->object().parent();
        // A link without a parent ends up with no text either and gets the same message as a
        // parent lacking one.
        const engine::Text* text = parent ? parent->getComponent<engine::Text>() : nullptr;
        if (!text)
            problems.push_back(
                {file, link->object().path(), "GDPRLinks", "the parent needs a text to show"});
        // Independent of the text check above, so one link can be reported for both.
        if (!MenuPages{}.address(link->page))
            problems.push_back({file, link->object().path(), "GDPRLinks.page",
                                "expected a page of data/menu/settings.json (privacyPolicy or "
                                "termsAndConditions), got \"" +
                                    link->page + "\""});
    }
    if (all<AppReviewManager>(*scene).size() != 1)
        problems.push_back({file, "", "AppReviewManager", "expected one review prompt"});
}

// Registered while the statics are set up. The two checks each build their own scene, so a Launch
// scene that fails to load does not keep the menu from being checked.
const bool servicesDataCheckRegistered = engine::DataChecks::add(
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        checkLaunch(loader, problems);
        checkMenu(loader, problems);
    });

}  // namespace

}  // namespace game
