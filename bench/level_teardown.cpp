// Tearing a level down: 30,000 static crates beside Garden01 destroyed in one frame, which takes
// each collider out of the physics world. Beside it, plain Bullet taking the same 30,000 static
// boxes out of its world one by one.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "bench/WholeDive.h"

namespace {

// Shared by both benchmarks, so that their times compare the same number of boxes.
constexpr int crates = 30000;

void destroy30000StaticCrates(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The crates are built and played for one frame here, with the clock stopped.
        auto run = bench::loadedLevel("Garden01", crates);
        engine::Engine& e = run->engine();
        // These calls are not timed; the step after them is, along with whatever else that frame
        // of the level does.
        for (auto& r : e.keptScene().roots())
            if (r) e.destroy(*r);
        state.ResumeTiming();
        run->step();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
// With the iterations fixed at three, the long untimed building is not repeated until enough timed
// seconds add up.
BENCHMARK(destroy30000StaticCrates)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void plainBulletRemove30000StaticBoxes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
        // Sized once and never grown, since the world keeps pointers to the elements.
        std::vector<btCollisionObject> objects(crates);
        for (int i = 0; i < crates; ++i) {
            btCollisionObject& o = objects[static_cast<size_t>(i)];
            o.setCollisionShape(&box);
            // The grid of bench::addScenery: crate 45 is at column 5 of row 2, so x is 40 and z is
            // -15.
            o.setWorldTransform(
                btTransform(btQuaternion::getIdentity(),
                            btVector3(30.0f + 2.0f * static_cast<float>(i % 20), 0.5f,
                                      -20.0f + 2.5f * static_cast<float>(i / 20))));
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(&o);
        }
        // With 0 as the most substeps Bullet takes one step of the whole time given, here 1/120 s.
        world.stepSimulation(1.0f / 120, 0, 1.0f / 120);
        state.ResumeTiming();
        for (btCollisionObject& o : objects) world.removeCollisionObject(&o);
    }
}
BENCHMARK(plainBulletRemove30000StaticBoxes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
