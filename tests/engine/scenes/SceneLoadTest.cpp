/*
 * Checks the order and pace at which scenes are loaded, activated, replaced and preloaded. Scenes
 * are registered under a name with a builder function, then asked for through loadSceneAsync,
 * whose operation reports progress and completion while the test steps frames. Builders, load
 * callbacks and Start methods append to one events vector, which makes the order between them
 * comparable. Registration has to come before a load or preload of that name, and
 * allowSceneActivation is changed between steps to hold or release an operation.
 */
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::LoadSceneMode;
using engine::testing::Harness;

namespace {
// Each builder makes one object named after its scene, for example "Menu_root", so a test can look
// the scene's content up. The name is captured by copy because the builder runs after the loop has
// moved on.
void registerNamed(engine::Engine& e, const std::vector<std::string>& names) {
    for (const auto& n : names)
        e.scenes().registerScene(n,
                                 [n](engine::Engine& eng, engine::Scene&) { eng.createObject(n + "_root"); });
}
} // namespace

TEST(SceneLoading, additiveLoadsCompleteInTheOrderAskedWithRisingProgress) {
    Harness h;
    registerNamed(h.engine(), {"Island", "UI_A", "UI_B"});
    std::vector<std::string> events;
    // Added before the first load, so Island's own event heads the list.
    h->scenes().addSceneLoaded(
        [&](engine::Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    ASSERT_TRUE(h.loadScene("Island"));
    auto a = h->scenes().loadSceneAsync("UI_A", LoadSceneMode::Additive);
    auto b = h->scenes().loadSceneAsync("UI_B", LoadSceneMode::Additive);
    a->onCompleted([&](engine::AsyncOperation&) { events.push_back("done UI_A"); });
    b->onCompleted([&](engine::AsyncOperation&) { events.push_back("done UI_B"); });
    // Below the lowest progress, so the first comparison passes with progress at 0.
    float last = -1;
    int frames = 0;
    // The frame limit turns a load that never completes into a failed check below instead of an
    // endless loop. Inside the loop progress may not pass 0.9, since activation is what is still
    // to come.
    while (!a->isDone() && frames++ < 100) {
        EXPECT_GE(a->progress(), last);
        EXPECT_LE(a->progress(), 0.9f);
        EXPECT_FALSE(b->isDone());
        last = a->progress();
        h.step();
    }
    ASSERT_TRUE(h.runUntil([&] { return b->isDone(); }));
    // The scene-loaded callback comes before the completion callback of the same operation, and
    // both come before the next scene's.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Island", "loaded UI_A", "done UI_A", "loaded UI_B",
                                                "done UI_B"}));
    EXPECT_EQ(h->scenes().sceneCount(), 3);
    EXPECT_EQ(h->scenes().activeScene()->name(), "Island") << "additive scenes do not become active";
    EXPECT_NE(h->find("UI_B_root"), nullptr);
}

TEST(SceneLoading, loadsAskedTogetherAreReadyTogetherAndComeInOneAFrame) {
    Harness h;
    registerNamed(h.engine(), {"Menu", "UI_A", "UI_B", "UI_C"});
    ASSERT_TRUE(h.loadScene("Menu"));
    std::vector<std::shared_ptr<engine::AsyncOperation>> ops;
    for (const char* n : {"UI_A", "UI_B", "UI_C"})
        ops.push_back(h->scenes().loadSceneAsync(n, LoadSceneMode::Additive));
    for (auto& op : ops)
        EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // After frame 0 UI_A is done while UI_B and UI_C stand at 0.9; after frame 1 UI_B is done too;
    // after frame 2 all three are. Loading runs side by side, activation goes one at a time.
    for (std::size_t frame = 0; frame < ops.size(); ++frame) {
        h.step();
        for (std::size_t i = 0; i < ops.size(); ++i) {
            EXPECT_EQ(ops[i]->isDone(), i <= frame) << ops[i]->sceneName() << " after frame " << frame;
            if (i > frame) {
                EXPECT_FLOAT_EQ(ops[i]->progress(), 0.9f) << "its loading did not wait";
            }
        }
    }
    EXPECT_EQ(h->scenes().sceneCount(), 4);
}

TEST(SceneLoading, aHeldLoadHoldsTheLoadsBehindIt) {
    Harness h;
    registerNamed(h.engine(), {"Menu", "UI_A", "UI_B"});
    ASSERT_TRUE(h.loadScene("Menu"));
    auto a = h->scenes().loadSceneAsync("UI_A", LoadSceneMode::Additive);
    auto b = h->scenes().loadSceneAsync("UI_B", LoadSceneMode::Additive);
    // Set before the first step, as a step could otherwise activate the scene.
    a->allowSceneActivation = false;
    h.frames(3);
    EXPECT_FALSE(a->isDone());
    EXPECT_FALSE(b->isDone());
    a->allowSceneActivation = true;
    // Releasing the first load lets just that one in on this step; the one behind it takes the
    // next step.
    h.step();
    EXPECT_TRUE(a->isDone());
    h.step();
    EXPECT_TRUE(b->isDone());
}

TEST(SceneLoading, activationCanBeHeldAtNinetyPercent) {
    Harness h;
    registerNamed(h.engine(), {"Menu"});
    auto op = h->scenes().loadSceneAsync("Menu", LoadSceneMode::Single);
    op->allowSceneActivation = false;
    // Far more frames than the load needs, so it is the flag that keeps it from finishing.
    h.frames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    h.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

TEST(SceneLoading, singleLoadReplacesEverythingButSurvivors) {
    Harness h;
    registerNamed(h.engine(), {"Logo", "Menu"});
    std::vector<std::string> unloaded;
    h->scenes().addSceneUnloaded([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    ASSERT_TRUE(h.loadScene("Logo"));
    engine::GameObject* app = h->createObject("App");
    h->dontDestroyOnLoad(app);
    // A Ref turns false once its object is destroyed, which lets the test ask about the old root
    // after the load without touching a dangling pointer.
    engine::Ref<engine::GameObject> logoRoot(h->find("Logo_root"));
    ASSERT_TRUE(logoRoot);
    ASSERT_TRUE(h.loadScene("Menu"));
    EXPECT_FALSE(logoRoot);
    EXPECT_EQ(h->find("App"), app);
    // The kept object now belongs to a scene of its own, apart from Logo, which is why replacing
    // Logo leaves it and its address alone.
    EXPECT_EQ(app->scene(), &h->scenes().dontDestroyOnLoadScene());
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    // The last entry alone is compared, so a scene unloaded before Logo would not matter.
    EXPECT_EQ(unloaded.back(), "Logo");

    auto unload = h->scenes().unloadSceneAsync("Menu");
    ASSERT_TRUE(h.runUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(h->find("Menu_root"), nullptr);
}

TEST(SceneLoading, unknownSceneIsAnErrorNotACrash) {
    Harness h;
    engine::LogCapture log;
    // No operation exists for an unknown name, so a caller has to check for null before using the
    // result.
    EXPECT_EQ(h->scenes().loadSceneAsync("Nowhere", LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Nowhere"));
}

namespace {
// Asks for its next scene when it starts, as a loader scene does.
class LoadsOnStart : public engine::Component {
public:
    // Empty ends the chain. This and events are filled in by the builder after addComponent, so
    // Start has to run later than that; it uses events without a check.
    std::string next;
    std::vector<std::string>* events = nullptr;
    void Start() override {
        events->push_back("start " + gameObject().name());
        if (!next.empty()) engine().scenes().loadSceneAsync(next, LoadSceneMode::Single);
    }
};
} // namespace

TEST(SceneLoading, scenesLoadedAheadComeInTogetherEachStartingBeforeTheNextWakes) {
    Harness h;
    std::vector<std::string> events;
    const std::vector<std::pair<std::string, std::string>> chain = {{"Loader", "Menu"}, {"Menu", "Backdrop"},
                                                                     {"Backdrop", ""}};
    // The builders keep their own copies of name and next, since they run after the loop. The
    // events vector is held by reference and has to outlive the loads.
    for (const auto& [name, next] : chain)
        h->scenes().registerScene(name, [&, name = name, next = next](engine::Engine& e, engine::Scene&) {
            events.push_back("build " + name);
            auto* c = e.createObject(name)->addComponent<LoadsOnStart>();
            c->next = next;
            c->events = &events;
        });
    h->scenes().addSceneLoaded([&](engine::Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    // Backdrop is left out on purpose, so the chain has two scenes that are ready and one that is
    // not.
    for (const char* name : {"Loader", "Menu"})
        h->scenes().preloadScene(name);
    EXPECT_TRUE(h->scenes().isPreloaded("Menu"));

    auto op = h->scenes().loadSceneAsync("Loader", LoadSceneMode::Single);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "its loading was done ahead";
    // One step carries two scenes: Loader is built and started, its Start asks for Menu, and Menu,
    // being preloaded, is built and started in the same step. Menu's Start then asks for Backdrop,
    // which has to wait for the next one.
    h.step();
    EXPECT_EQ(events, (std::vector<std::string>{"build Loader", "loaded Loader", "start Loader", "build Menu",
                                                "loaded Menu", "start Menu"}));
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    EXPECT_EQ(h->scenes().getSceneByName("Backdrop"), nullptr) << "not loaded ahead: it takes its frame";
    EXPECT_FALSE(h->scenes().isPreloaded("Menu")) << "one load uses it up";
    h.step();
    EXPECT_NE(h->scenes().getSceneByName("Backdrop"), nullptr);

    // A second load of a scene loaded ahead once goes at the usual pace again.
    events.clear();
    auto again = h->scenes().loadSceneAsync("Menu", LoadSceneMode::Single);
    EXPECT_FLOAT_EQ(again->progress(), 0.0f);
}

TEST(SceneLoading, aSceneLoadedAheadWaitsBehindAHeldLoadAndAnUnknownOneIsAnError) {
    Harness h;
    registerNamed(h.engine(), {"Menu", "UI_A", "UI_B"});
    ASSERT_TRUE(h.loadScene("Menu"));
    // Preloads the second of the two scenes, so the one behind is ready sooner than the one it
    // must wait for.
    h->scenes().preloadScene("UI_B");
    auto a = h->scenes().loadSceneAsync("UI_A", LoadSceneMode::Additive);
    auto b = h->scenes().loadSceneAsync("UI_B", LoadSceneMode::Additive);
    a->allowSceneActivation = false;
    h.frames(2);
    EXPECT_FALSE(b->isDone()) << "the order asked holds";
    a->allowSceneActivation = true;
    // Both finish in this step, whereas two scenes that were not preloaded take one step each
    // after a release.
    h.step();
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(b->isDone()) << "it comes in with the scene before it";

    engine::LogCapture log;
    h->scenes().preloadScene("Nowhere");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_FALSE(h->scenes().isPreloaded("Nowhere"));
}
