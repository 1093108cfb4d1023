/*
 * Checks emission, ageing, motion and drawing of particles. Most tests build a seeded system
 * inside a harness, set its public fields and advance it by hand with Simulate, so the counts
 * follow from rate, lifetime and elapsed time. The last test goes through the renderer instead and
 * reads what a recording backend was given to draw.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Owns an engine with one particle system under a fixed seed. The pointer is borrowed from that
// engine, so it must not be used after this struct is gone.
struct Particles {
    engine::testing::Harness h;
    ParticleSystem* ps = nullptr;
    Particles() {
        ps = h->createObject("Drops")->addComponent<ParticleSystem>();
        ps->setSeed(7);
    }
    // Splits the time into equal steps, so emission and ageing are exercised across many small
    // updates instead of one jump.
    void simulate(float seconds, int steps) {
        for (int i = 0; i < steps; ++i)
            ps->Simulate(seconds / float(steps));
    }
};

} // namespace

TEST(ParticleSystem, emitsAtItsRateKeepsTheFractionAndNeverPassesItsPool) {
    struct Case {
        float rate;
        int pool;
        float lifetime;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {10, 1000, 5, 1, 10},     // a second at ten a second, fractions carried across 60 steps
        {10, 1000, 5, 0.25f, 2},  // 2.5 owed: two now, the half waits
        {1000, 50, 5, 1, 50},     // the pool caps what lives
        {100, 1000, 0.5f, 2, 50}, // in steady state a half-second life keeps half the rate alive
    };
    for (const Case& c : cases) {
        Particles p;
        p.ps->rateOverTime = c.rate;
        p.ps->setMaxParticles(c.pool);
        p.ps->lifetimeMin = p.ps->lifetimeMax = c.lifetime;
        // Longer than the longest run of 2 seconds, so no case reaches the end of a cycle.
        p.ps->duration = 100;
        p.simulate(c.seconds, int(c.seconds * 60));
        // One particle of slack, because summed float steps may put an emission or a death just
        // either side of the end time.
        EXPECT_NEAR(p.ps->particleCount(), c.expected, 1) << c.rate << " " << c.pool << " " << c.seconds;
    }
}

TEST(ParticleSystem, stoppingEndsEmissionWhileTheLivingAgeOutAndBurstsRepeatEachCycle) {
    Particles p;
    p.ps->rateOverTime = 20;
    p.ps->lifetimeMin = p.ps->lifetimeMax = 1;
    p.simulate(0.5f, 30);
    const int alive = p.ps->particleCount();
    EXPECT_GT(alive, 0);
    p.ps->Stop();
    p.simulate(0.4f, 24);
    // The oldest particle is at most 0.5 + 0.4 = 0.9 seconds old, still short of its one-second
    // life.
    EXPECT_EQ(p.ps->particleCount(), alive) << "nothing new, nothing old enough to die";
    // Now at least 1.1 seconds have passed since the last emission, so even the youngest is over
    // age.
    p.simulate(0.7f, 42);
    EXPECT_EQ(p.ps->particleCount(), 0) << "all lived out";

    Particles b;
    b.ps->rateOverTime = 0;
    b.ps->duration = 1;
    b.ps->bursts = {{0.5f, 30}};
    b.ps->lifetimeMin = b.ps->lifetimeMax = 0.2f;
    // Stops 0.1 seconds after the burst, halfway through its particles' 0.2-second life.
    b.simulate(0.6f, 36);
    EXPECT_EQ(b.ps->particleCount(), 30) << "the burst of the first cycle";
    b.simulate(0.4f, 24);
    EXPECT_EQ(b.ps->particleCount(), 0);
    // The clock goes from 1.0 to 1.6, past the second cycle's burst at 1.5.
    b.simulate(0.6f, 36);
    EXPECT_EQ(b.ps->particleCount(), 30) << "and again in the next";
}

TEST(ParticleSystem, sizeAndColourFollowTheLifeAndTheSpaceDecidesWhoFollowsTheObject) {
    Particles p;
    p.ps->rateOverTime = 0;
    p.ps->speedMin = p.ps->speedMax = 0;
    p.ps->lifetimeMin = p.ps->lifetimeMax = 2;
    p.ps->startSize = 2;
    p.ps->endSizeFactor = 0.5f;
    p.ps->startColor = {1, 0, 0, 1};
    p.ps->endColor = {0, 0, 1, 0};
    p.ps->Emit(1);
    // One second of a two-second life is the midpoint, where size and colour are both easy to work
    // out by hand.
    p.ps->Simulate(1);
    ASSERT_EQ(p.ps->particleCount(), 1);
    EXPECT_FLOAT_EQ(p.ps->instances()[0].positionSize.w, 1.5f) << "half-way from 2 to 1";
    EXPECT_EQ(p.ps->instances()[0].color, glm::vec4(0.5f, 0, 0.5f, 0.5f));

    // Falling under gravity, in world space: moving the emitter leaves the particle behind.
    Particles w;
    w.ps->simulationSpace = ParticleSpace::World;
    w.ps->speedMin = w.ps->speedMax = 0;
    // Ten seconds outlasts the one-second run, so index 0 still holds the particle emitted here.
    w.ps->lifetimeMin = w.ps->lifetimeMax = 10;
    w.ps->gravity = {0, -10, 0};
    w.ps->Emit(1);
    w.ps->gameObject().transform().setPosition({100, 0, 0});
    w.simulate(1, 100);
    EXPECT_NEAR(w.ps->particlePosition(0).x, 0, 1e-4);
    // Half of 10 times one second squared is 5. Adding up 100 steps gives 5.05 or 4.95, depending
    // on whether velocity or position moves first, hence the tolerance.
    EXPECT_NEAR(w.ps->particlePosition(0).y, -5, 0.1f);
    // In local space it goes with the emitter.
    Particles l;
    l.ps->speedMin = l.ps->speedMax = 0;
    l.ps->lifetimeMin = l.ps->lifetimeMax = 10;
    l.ps->Emit(1);
    l.ps->gameObject().transform().setPosition({100, 0, 0});
    // No Simulate call is needed: the position follows the moved transform at once.
    EXPECT_NEAR(l.ps->particlePosition(0).x, 100, 1e-4);
}

TEST(ParticleSystem, aSteadySystemKeepsItsStorageAndTheSameSeedGivesTheSameParticles) {
    Particles a, b;
    for (Particles* p : {&a, &b}) {
        p->ps->rateOverTime = 500;
        p->ps->boxExtents = {5, 1, 5};
        p->ps->spread = 0.5f;
        p->ps->speedMin = 1;
        p->ps->speedMax = 4;
        p->ps->lifetimeMin = 0.5f;
        p->ps->lifetimeMax = 1.5f;
    }
    // Taken before anything is emitted, so growth at any point of the run would change the
    // address.
    const ParticleSystem::Instance* storage = a.ps->instances();
    a.simulate(3, 180);
    b.simulate(3, 180);
    EXPECT_EQ(a.ps->instances(), storage) << "the pool was never reallocated";
    ASSERT_EQ(a.ps->particleCount(), b.ps->particleCount());
    // Exact comparison holds because both systems share seed, settings and step sizes; a different
    // order of random draws in one of them would break it.
    for (int i = 0; i < a.ps->particleCount(); ++i)
        EXPECT_EQ(a.ps->particlePosition(i), b.ps->particlePosition(i));
}

TEST(ParticleSystem, theRendererDrawsLiveSystemsOnceAPassInTheirSpace) {
    engine::testing::Harness h;
    Screen::setSize({640, 360});
    auto backend = std::make_unique<RecordingBackend>();
    // The renderer takes ownership of the backend below, so the raw pointer has to be fetched
    // first.
    RecordingBackend* rec = backend.get();
    h->addSystem(std::make_unique<Renderer>(std::move(backend)));
    GameObject* cam = h->createObject("Main Camera");
    cam->addComponent<Camera>();
    auto* ps = h->createObject("Rain")->addComponent<ParticleSystem>();
    ps->material = Material::create("Particles/Billboard", "RainDrops");
    ps->alignment = ParticleAlignment::Vertical;
    // With no rate, the particles present are those from Emit, which makes the count of 12 exact.
    ps->rateOverTime = 0;
    h.step();
    EXPECT_TRUE(rec->lastFrame().passes.at(0).particles.empty()) << "nothing alive, nothing drawn";
    ps->Emit(12);
    h.step();
    const auto& drawn = rec->lastFrame().passes.at(0).particles;
    // Twelve particles arrive as one draw with a count, not as twelve draws.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].count, 12);
    EXPECT_EQ(drawn[0].material, "RainDrops");
    EXPECT_EQ(drawn[0].alignment, ParticleAlignment::Vertical);
    cam->getComponent<Camera>()->cullingMask = 0;
    h.step();
    EXPECT_TRUE(rec->lastFrame().passes.at(0).particles.empty()) << "a camera that does not see the layer";
}
