/*
 * Checks how a container finds and builds services, and how a scene context hands them to
 * components. Containers form a chain: a lookup that finds nothing in the scene's container goes
 * on to its parent, but not from parent to child. Single bindings are built on first use and then
 * shared, and their constructors receive the container to fetch what they depend on. In a scene,
 * installers fill the container first, then injectable components fetch from it before they wake.
 */
#include "engine/inject/Container.h"
#include "engine/inject/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Clock {
    virtual ~Clock() = default;
    virtual int now() = 0;
};
struct FixedClock : Clock {
    int now() override { return 42; }
};
struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};
struct Saver {
    explicit Saver(Container& c) : clock(c.resolve<Clock>()) {}
    Clock* clock;
};
// The constructor asks for its own type while that object is still being built. The container
// answers null and logs an error instead of recursing without end.
struct Loop {
    explicit Loop(Container& c) : self(c.tryResolve<Loop>()) {}
    Loop* self;
};

TEST(ContainerTest, BindingsResolveToInstancesSinglesAndTheParent) {
    // The count is static and outlives a test, so it starts from zero here.
    Counter::made = 0;
    Container root;
    FixedClock clock;
    root.bindInstance<Clock>(clock);
    Container scene(&root);
    scene.bindSingle<Counter>();
    scene.bindSingle<Saver>();
    EXPECT_EQ(Counter::made, 0) << "made on first use";
    Counter* a = scene.resolve<Counter>();
    EXPECT_EQ(scene.resolve<Counter>(), a);
    EXPECT_EQ(Counter::made, 1);
    ASSERT_NE(scene.resolve<Saver>(), nullptr);
    EXPECT_EQ(scene.resolve<Saver>()->clock->now(), 42) << "dependencies from the parent";
    EXPECT_TRUE(scene.has<Clock>());
    EXPECT_FALSE(root.has<Counter>());

    LogCapture log;
    // The quiet lookup comes first because the capture accumulates: once resolve has logged its
    // error, the check that nothing was logged could no longer hold.
    EXPECT_EQ(root.tryResolve<Counter>(), nullptr);
    EXPECT_FALSE(log.contains(LogLevel::Error, "nothing is bound"));
    EXPECT_EQ(root.resolve<Counter>(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "nothing is bound"));
    scene.bindSingle<Loop>();
    ASSERT_NE(scene.resolve<Loop>(), nullptr);
    EXPECT_EQ(scene.resolve<Loop>()->self, nullptr) << "a type that needs itself gets none";
    EXPECT_TRUE(log.contains(LogLevel::Error, "needs itself"));
}

class ClockInstaller : public Installer {
public:
    void installBindings(Container& c) override { c.bindInstance<Clock>(std::make_shared<FixedClock>()); }
};

class NeedsClock : public Component, public Injectable {
public:
    Clock* clock = nullptr;
    bool hadClockWhenAwake = false;
    void inject(Container& c) override { clock = c.resolve<Clock>(); }
    void Awake() override { hadClockWhenAwake = clock != nullptr; }
};

TEST(SceneContextTest, InstallersRunThenSceneObjectsGetTheirServices) {
    engine::testing::Harness h;
    NeedsClock *active = nullptr, *hidden = nullptr;
    {
        // The context gets its installer only after it is added, so activation has to wait for the
        // end of this scope.
        Engine::ActivationBatch batch(h.engine());
        GameObject* ctx = h->createObject("Context");
        ctx->addComponent<SceneContext>()->addInstaller(std::make_unique<ClockInstaller>());
        active = h->createObject("Panel")->addComponent<NeedsClock>();
        GameObject* off = h->createObject("Off", &ctx->transform());
        hidden = off->addComponent<NeedsClock>();
        // Switched off before the batch ends, so its clock shows that injection does not depend on
        // waking.
        off->setActive(false);
    }
    ASSERT_NE(active->clock, nullptr);
    EXPECT_EQ(active->clock->now(), 42);
    EXPECT_TRUE(active->hadClockWhenAwake) << "injected before it woke";
    EXPECT_NE(hidden->clock, nullptr) << "inactive objects too";
}

} // namespace
