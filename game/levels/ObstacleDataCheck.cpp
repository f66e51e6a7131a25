// What `diver validate` checks of the obstacles in the level scenes: the names their code looks
// up, that each writes to its own level's goal, and that nothing lies within the reach of the
// standing or aiming body.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "game/levels/FlagObstacles.h"
#include "game/levels/FlightObstacles.h"
#include "game/levels/FlightRing.h"
#include "game/levels/LevelGoal.h"
#include "game/levels/ObstacleTable.h"
#include "game/levels/RingChallenge.h"

namespace game {

namespace {

using Problems = std::vector<engine::DataProblem>;

// Axis-aligned, in world space. The zero defaults describe a point at the origin, so use it only
// after boundsOf has returned true.
struct Box {
    glm::vec3 min{0.0f}, max{0.0f};
};

// The world bounds of a collider's shape; false for a shape without any.
bool boundsOf(const engine::Collider& c, Box& out) {
    // Each shape is first enclosed in a box in the collider's local space; the corners of that box
    // are then carried into the world.
    glm::vec3 lo, hi;
    if (auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
        lo = b->center - b->size * 0.5f;
        hi = b->center + b->size * 0.5f;
    } else if (auto* s = dynamic_cast<const engine::SphereCollider*>(&c)) {
        lo = s->center - glm::vec3(s->radius);
        hi = s->center + glm::vec3(s->radius);
    } else if (auto* k = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        // Uses a cube that holds the capsule whichever axis it lies along. Height 2 and radius 0.5
        // give a half edge of 1 on all axes, wider than the shape itself.
        const float half = std::max(k->height * 0.5f, k->radius);
        lo = k->center - glm::vec3(half);
        hi = k->center + glm::vec3(half);
    } else if (auto* m = dynamic_cast<const engine::MeshCollider*>(&c)) {
        if (!m->localBounds(lo, hi)) return false;
    } else {
        return false;
    }
    const engine::Transform& t = c.transform();
    // Starts inside out, so that the first corner sets both ends.
    out.min = glm::vec3(1e30f);
    out.max = glm::vec3(-1e30f);
    // The three bits of i choose low or high for x, y and z: 5 is high x, low y, high z. All eight
    // corners are needed because a rotation can make any of them the outermost. For a turned shape
    // the result may be larger than the shape.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w = t.transformPoint(corner);
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return true;
}

// On each axis at most one of the two differences is positive, and it is the gap to the box. For a
// box from x = 1 to 2 and a point at x = 0 they are 1 and -2, so the gap is 1. A point inside
// gives 0.
float distanceTo(const Box& b, const glm::vec3& p) {
    return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f)));
}

// The name serves both for messages and as the key of the flag lookup in hasRow; a type missing
// from the registry goes by "component".
std::string typeName(const engine::Component& c) {
    const engine::TypeInfo* info = engine::TypeRegistry::instance().infoOf(c);
    return info ? info->name : "component";
}

// An object counts as being under itself, so the diver's own colliders are left out along with
// those of its children.
bool isUnder(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// A new kind of obstacle must be listed here to be checked at all. It also needs a case in hasRow,
// which otherwise accepts it, and one in victoryLink if it holds a link to the menu.
bool isObstacle(const engine::Component& c) {
    return dynamic_cast<const FlagSetter*>(&c) || dynamic_cast<const BarellTrigger*>(&c) ||
           dynamic_cast<const ConeCollision*>(&c) || dynamic_cast<const CrateCollider*>(&c) ||
           dynamic_cast<const DuckTrigger*>(&c) || dynamic_cast<const StreetCollider*>(&c) ||
           dynamic_cast<const IceCreamCollider*>(&c) ||
           dynamic_cast<const WreckingCollision*>(&c) || dynamic_cast<const RingTrigger*>(&c) ||
           dynamic_cast<const RingCollider*>(&c) || dynamic_cast<const Garden10Ring*>(&c) ||
           dynamic_cast<const Garden10Ring2*>(&c);
}

// True when at least one flight star of the level is of this kind.
bool hasFlightStar(const GoalRow& row, StarKind kind) {
    for (const FlightStar& s : row.flightStars())
        if (s.kind == kind) return true;
    return false;
}

// Whether the scene has a row for this obstacle, so that it writes to this level's goal.
bool hasRow(const engine::Component& c, const GoalRow& row, const ObstacleTable& table) {
    const std::string& scene = row.scene;
    // The parent's name matters only for flags, where the table tells setters apart by type, scene
    // and parent. An obstacle at the root gets an empty name.
    const engine::Object* parent = c.object().parent();
    const std::string parentName = parent ? parent->name() : std::string();
    if (auto* f = dynamic_cast<const FlagSetter*>(&c))
        return table.flagOf(typeName(*f), scene, parentName).has_value();
    // Barrels are bound to one scene by name and not through a table; checkScene repeats that name
    // in its own test.
    if (dynamic_cast<const BarellTrigger*>(&c)) return scene == "Western17";
    if (dynamic_cast<const ConeCollision*>(&c)) return table.cone(scene) != nullptr;
    if (dynamic_cast<const CrateCollider*>(&c)) return hasFlightStar(row, StarKind::flightCrate);
    if (dynamic_cast<const DuckTrigger*>(&c)) return hasFlightStar(row, StarKind::flightDuck);
    if (dynamic_cast<const StreetCollider*>(&c)) return hasFlightStar(row, StarKind::flightLantern);
    if (dynamic_cast<const IceCreamCollider*>(&c))
        return hasFlightStar(row, StarKind::flightIceCream);
    if (dynamic_cast<const WreckingCollision*>(&c))
        return hasFlightStar(row, StarKind::flightWreckingBall);
    if (dynamic_cast<const RingTrigger*>(&c)) return hasFlightStar(row, StarKind::flightRing);
    if (dynamic_cast<const Garden10Ring*>(&c) || dynamic_cast<const Garden10Ring2*>(&c))
        return table.ringChallenge(scene) != nullptr;
    return true;  // the ring rim awards nothing
}

// Points at the link inside the component, so it is good only while the scene lives. Null means
// the component is none of these types, and the caller then skips the link test; it does not mean
// that the link is empty.
const engine::Handle<engine::Object>* victoryLink(engine::Component& c) {
    if (auto* f = dynamic_cast<FlagSetter*>(&c)) return &f->victoryMenu;
    if (auto* b = dynamic_cast<BarellTrigger*>(&c)) return &b->victoryMenu;
    if (auto* k = dynamic_cast<ConeCollision*>(&c)) return &k->victoryMenu;
    if (auto* k = dynamic_cast<CrateCollider*>(&c)) return &k->victoryMenu;
    if (auto* d = dynamic_cast<DuckTrigger*>(&c)) return &d->victoryMenu;
    if (auto* s = dynamic_cast<StreetCollider*>(&c)) return &s->victoryMenu;
    if (auto* i = dynamic_cast<IceCreamCollider*>(&c)) return &i->victoryMenu;
    if (auto* w = dynamic_cast<WreckingCollision*>(&c)) return &w->victoryMenu;
    if (auto* r = dynamic_cast<RingTrigger*>(&c)) return &r->victoryMenu;
    if (auto* g = dynamic_cast<Garden10Ring*>(&c)) return &g->victoryMenu;
    return nullptr;
}

// Works in two passes. The first visits every object for the rules on goals, links, rings and
// pipes, and finds the diver on the way; the second compares colliders with the diver's reach. The
// row is null for a scene that is not a level, and then only the barrel rule applies.
void checkScene(engine::Scene& scene, const GoalRow* row, const ObstacleTable& table,
                const std::string& file, Problems& problems) {
    auto problem = [&](const engine::Object& o, const std::string& field, const std::string& why) {
        problems.push_back({file, o.path(), field, why});
    };
    const RingChallengeRow* rings = row ? table.ringChallenge(row->scene) : nullptr;
    int pipes[2] = {0, 0};
    engine::Object* diver = nullptr;
    for (auto& r : scene.roots()) {
        // The first match in root order is kept.
        if (!diver) diver = r->find("Diver");
        r->forEach([&](engine::Object& o) {
            for (auto& cp : o.components()) {
                engine::Component& c = *cp;
                const std::string type = typeName(c);
                // Stands before the test for a missing row, because a barrel is also wrong in a
                // scene that is no level.
                if (dynamic_cast<BarellTrigger*>(&c) && (!row || row->scene != "Western17"))
                    problem(o, type, "a barrel belongs only in \"Western17\"");
                // From here on the row is known to exist and is used without further tests.
                if (!isObstacle(c) || !row) continue;
                if (!hasRow(c, *row, table))
                    problem(
                        o, type,
                        "writes to no goal of \"" + row->scene + "\": the level has no row for it");
                // Three cases in order: a type without a link passes, an empty link is a problem,
                // and only a filled one is followed to look for this level's goal. The empty test
                // keeps the dereference from happening too early.
                if (const auto* link = victoryLink(c);
                    link && (!*link || !LevelGoal::find(**link, row->scene)))
                    problem(o, type + ".victoryMenu",
                            "does not lead to the goal " + row->scene + "Vic of this level");
                // With two rings, the rim's parent has to carry one of two exact names.
                if (rings && rings->twoRings && dynamic_cast<Garden10Ring*>(&c)) {
                    const engine::Object* parent = o.parent();
                    const std::string name = parent ? parent->name() : std::string();
                    if (name != "Ring" && name != "Ring (1)")
                        problem(o, type,
                                "in a two-ring level a rim sits under \"Ring\" or \"Ring (1)\", "
                                "not \"" +
                                    name + "\"");
                    // A "Collider" found from either the rim or its parent is enough; the parent
                    // may be null for a rim at the root.
                    if (!o.find("Collider") && !(parent && parent->find("Collider")))
                        problem(o, type, "neither the rim nor its parent has a \"Collider\" child");
                }
                if (row->scene == "Harbour28" && dynamic_cast<PipeTrigger*>(&c)) {
                    const std::string name = o.parent() ? o.parent()->name() : std::string();
                    if (name == "Pipe (1)")
                        ++pipes[0];
                    else if (name == "Pipe (2)")
                        ++pipes[1];
                    else
                        problem(o, type,
                                "a pipe of \"Harbour28\" sits under \"Pipe (1)\" or \"Pipe (2)\", "
                                "not \"" +
                                    name + "\"");
                }
            }
        });
    }
    // Filed without an object path, since what is absent has no object to name.
    if (row && row->scene == "Harbour28" && (pipes[0] == 0 || pipes[1] == 0))
        problems.push_back({file, "", "PipeTrigger",
                            "\"Harbour28\" needs pipes under \"Pipe (1)\" and \"Pipe (2)\""});
    // The distance test needs the diver's position, so a level without a "Diver" object ends here
    // without a report of its own.
    if (!row || !diver) return;

    // The reach of the body while it stands and leans: every shape of it, around the pivot.
    const glm::vec3 pivot = diver->transform().position();
    // The radius of a sphere around the pivot, so it holds for whatever angle the body leans at.
    // If the diver has no usable shape it stays 0, and no collider is reported.
    float reach = 0.0f;
    diver->forEach([&](engine::Object& o) {
        for (auto* c : o.getComponents<engine::Collider>()) {
            Box b;
            if (!boundsOf(*c, b)) continue;
            // Takes the farther face on each axis, which gives the farthest corner. A box of x
            // -0.3 to 0.3, y 0 to 1.8 and z -0.2 to 0.2 around the pivot gives (0.3, 1.8, 0.2), a
            // reach of about 1.84.
            const glm::vec3 far = glm::max(glm::abs(b.min - pivot), glm::abs(b.max - pivot));
            reach = std::max(reach, glm::length(far));
        }
    });
    for (auto& r : scene.roots()) {
        r->forEach([&](engine::Object& o) {
            // Inactive objects are skipped, and so is the body itself, which would otherwise
            // always be within its own reach.
            if (isUnder(o, *diver) || !o.activeInHierarchy()) return;
            for (auto* c : o.getComponents<engine::Collider>()) {
                if (!c->enabled()) continue;
                // Only colliders that are triggers, tagged "Collision" or on the same object as an
                // obstacle component matter. Other solid ones may be as close as they like.
                bool counts = c->isTrigger() || o.compareTag("Collision");
                for (auto& other : o.components()) counts |= isObstacle(*other);
                Box b;
                if (!counts || !boundsOf(*c, b)) continue;
                const float d = distanceTo(b, pivot);
                // Strictly less, so a collider that just touches the reach passes. The distance is
                // 0 when the pivot lies inside the bounds.
                if (d < reach)
                    problem(o, typeName(*c),
                            "lies within reach of the standing or aiming body (" +
                                std::to_string(d) + " m from the diver, reach " +
                                std::to_string(reach) + " m)");
            }
        });
    }
}

// The table alone: its fields, and that every scene it names is a level.
const bool tableChecked = engine::DataChecks::addFileCheck(
    {"tables/obstacles.json", "tables/goals.json"},
    [](engine::SceneLoader& loader, Problems& problems) {
        // Loads both tables from the loader's own data folder instead of using the shared
        // instances, so the check sees the files of the folder being validated.
        const std::string tableFile = loader.dataDir() + "/tables/obstacles.json";
        std::optional<ObstacleTable> table;
        try {
            table = ObstacleTable::load(tableFile);
        } catch (const engine::DataError& e) {
            // Copies every problem of the table and stops, since there is no table left to compare
            // with the goals.
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            return;
        }
        std::optional<GoalTable> goals;
        try {
            goals = GoalTable::load(loader.dataDir() + "/tables/goals.json");
        } catch (const std::exception&) {
            return;  // reported by the level check
        }
        // Each name is looked up in the goal table; the setter that uses the scene is given as the
        // field, to show which entry is meant.
        for (const auto& [scene, setter] : table->scenes())
            if (!goals->find(scene))
                problems.push_back(
                    {tableFile, "", setter, "\"" + scene + "\" is not a level of the goal table"});
    });

const bool scenesChecked = engine::DataChecks::addSceneCheck(
    [](engine::SceneLoader& loader, const std::string& name, Problems& problems) {
        const ObstacleTable* table = nullptr;
        const GoalTable* goals = nullptr;
        try {
            // Unlike the table check, this uses the shared tables. Both pointers are set once the
            // block is passed, because a failure of either returns.
            table = &ObstacleTable::instance();
            goals = &LevelGoal::table();
        } catch (const std::exception&) {
            return;  // reported by the table checks
        }
        std::unique_ptr<engine::Scene> scene;
        try {
            // Builds the complete scene, so the checks see prefabs and expanded level rows as
            // finished objects. It is owned here and destroyed when the check ends.
            scene = loader.buildScene(name);
        } catch (const std::exception&) {
            return;  // its field problems are already reported
        }
        // Used only to label the problems: a name with a goal row is filed under "levels/", any
        // other under "scenes/".
        const std::string file =
            loader.dataDir() + "/" + (goals->find(name) ? "levels/" : "scenes/") + name + ".json";
        checkScene(*scene, goals->find(name), *table, file, problems);
    });

}  // namespace

}  // namespace game
