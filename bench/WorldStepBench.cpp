// A minute of game time on a crowded island: 300 wandering agents, each with a body collider that
// follows it, 10 000 static colliders of scenery, a few trigger zones and a walking player.
// The frame figures are the main thread's CPU time (goal: under 1 ms worst), so other programs
// on a busy machine do not show up as slow frames; the wall-clock worst is printed beside them.

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

using namespace engine;

namespace {

constexpr float kHalf = 100; // the island is 200 × 200

// Converts the two parts of the timespec to milliseconds: 2 s and 500 000 000 ns give 2000 + 500 =
// 2500. Two readings must come from the same thread for their difference to mean anything.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Keeps a creature on the move: while it has a path with more than 0.1 left it does nothing,
// otherwise it asks for a new random destination. Start() looks the agent up once and Update()
// uses it unchecked, so the object must already hold a NavMeshAgent.
struct Wanderer : Component {
    NavMeshAgent* agent = nullptr;
    void Start() override { agent = gameObject().getComponent<NavMeshAgent>(); }
    void Update() override {
        if (agent->hasPath() && agent->remainingDistance() > 0.1f) return;
        Random& r = engine().random();
        // The margin of 5 keeps targets within -95 to 95 on both axes, off the edge of the mesh.
        // Height 0 is the ground's surface.
        agent->setDestination({r.range(-kHalf + 5, kHalf - 5), 0, r.range(-kHalf + 5, kHalf - 5)});
    }
};

// Walks the player in a slow circle. The heading is t * 0.3 radians, so a full turn takes about 21
// s of game time, and each fixed step moves 0.1 horizontally. The constant -0.2 presses the
// controller down on the ground.
struct Walker : Component {
    CharacterController* cc = nullptr;
    float t = 0;
    void Start() override { cc = gameObject().getComponent<CharacterController>(); }
    void FixedUpdate() override {
        t += engine().time().fixedDeltaTime();
        cc->Move({std::sin(t * 0.3f) * 0.1f, -0.2f, std::cos(t * 0.3f) * 0.1f});
    }
};

void BM_WorldMinute(benchmark::State& state) {
    engine::testing::Harness h;
    auto physics = std::make_unique<PhysicsWorld>();
    // Ownership goes to the harness below, so a plain pointer is kept for the counters read at the
    // end.
    PhysicsWorld* world = physics.get();
    h->addSystem(std::move(physics));
    auto nav = std::make_unique<Navigation>();
    Navigation* navigation = nav.get();
    h->addSystem(std::move(nav));

    NavMeshBuildInput input;
    // One square made of two triangles, both wound so that their normals point up. The scenery is
    // not part of this input, so paths are planned over an empty island.
    input.meshes.push_back({{{-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}},
                            {0, 2, 1, 0, 3, 2},
                            0});
    NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    std::string error;
    navigation->setNavMesh(NavMesh::build(settings, input, {}, error));
    if (!navigation->navMesh()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* ground = h->createObject("ground")->addComponent<BoxCollider>();
    ground->setStatic(true);
    ground->setSize({2 * kHalf, 1, 2 * kHalf});
    // The box is 1 thick, so a centre at -0.5 puts its top at height 0, level with the navigation
    // mesh.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->syncTransform();
    Random& r = h->random();
    for (int i = 0; i < 10000; ++i) {
        GameObject* o = h->createObject("scenery");
        o->transform().setPosition({r.range(-kHalf, kHalf), r.range(0.0f, 3.0f), r.range(-kHalf, kHalf)});
        auto* b = o->addComponent<BoxCollider>();
        b->setStatic(true);
        b->setSize({r.range(0.2f, 1.5f), r.range(0.2f, 3.0f), r.range(0.2f, 1.5f)});
    }
    for (int i = 0; i < 300; ++i) {
        GameObject* o = h->createObject("creature");
        o->transform().setPosition({r.range(-90.0f, 90.0f), 0, r.range(-90.0f, 90.0f)});
        auto* body = o->addComponent<CapsuleCollider>();
        body->setCenter({0, 1, 0});
        // The agent is added before Wanderer, which looks it up in Start().
        o->addComponent<NavMeshAgent>()->speed = 3;
        o->addComponent<Wanderer>();
    }
    for (int i = 0; i < 10; ++i) {
        auto* zone = h->createObject("zone")->addComponent<SphereCollider>();
        zone->setTrigger(true);
        zone->setRadius(8);
        zone->transform().setPosition({r.range(-80.0f, 80.0f), 0, r.range(-80.0f, 80.0f)});
    }
    GameObject* player = h->createObject("player");
    player->transform().setPosition({0, 0.05f, 0});
    player->addComponent<CharacterController>()->setCenter({0, 1, 0});
    player->addComponent<Walker>();
    // Whatever the first two frames cost stays out of the worst and mean figures.
    h.frames(2);

    const int frames = 60 * 60; // one minute at 60 frames a second
    double worst = 0, total = 0, worstWall = 0;
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            // The wall clock is read outside the CPU readings, so its interval encloses theirs.
            const auto wall0 = std::chrono::steady_clock::now();
            const double t0 = threadCpuMs();
            h.step(1.0 / 60);
            const double ms = threadCpuMs() - t0;
            const double wall =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
            worst = std::max(worst, ms);
            worstWall = std::max(worstWall, wall);
            total += ms;
        }
    }
    // The total runs over all iterations, hence the division by frames times iterations.
    state.counters["mean_frame_ms"] = total / (double(frames) * double(state.iterations()));
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_wall_ms"] = worstWall;
    state.counters["goal_met"] = worst < 1 ? 1 : 0;
    state.counters["trigger_contacts"] = double(world->triggerContactCount());
    state.counters["colliders"] = double(world->colliderCount());
}

} // namespace

// One iteration already steps 3600 frames. Left to choose for itself, the library could repeat the
// loop, and each repeat would carry on from the world the last one left.
BENCHMARK(BM_WorldMinute)->Iterations(1)->Unit(benchmark::kMillisecond);
