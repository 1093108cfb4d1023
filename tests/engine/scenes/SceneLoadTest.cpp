#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::LoadSceneMode;
using engine::testing::Harness;

namespace {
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
    h->scenes().addSceneLoaded(
        [&](engine::Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    ASSERT_TRUE(h.loadScene("Island"));
    auto a = h->scenes().loadSceneAsync("UI_A", LoadSceneMode::Additive);
    auto b = h->scenes().loadSceneAsync("UI_B", LoadSceneMode::Additive);
    a->onCompleted([&](engine::AsyncOperation&) { events.push_back("done UI_A"); });
    b->onCompleted([&](engine::AsyncOperation&) { events.push_back("done UI_B"); });
    float last = -1;
    int frames = 0;
    while (!a->isDone() && frames++ < 100) {
        EXPECT_GE(a->progress(), last);
        EXPECT_LE(a->progress(), 0.9f);
        EXPECT_FALSE(b->isDone());
        last = a->progress();
        h.step();
    }
    ASSERT_TRUE(h.runUntil([&] { return b->isDone(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Island", "loaded UI_A", "done UI_A", "loaded UI_B",
                                                "done UI_B"}));
    EXPECT_EQ(h->scenes().sceneCount(), 3);
    EXPECT_EQ(h->scenes().activeScene()->name(), "Island") << "additive scenes do not become active";
    EXPECT_NE(h->find("UI_B_root"), nullptr);
}

TEST(SceneLoading, loadsAskedTogetherArriveOnTheNextFrameAndLaterOnesTheFrameAfter) {
    Harness h;
    registerNamed(h.engine(), {"Menu", "UI_A", "UI_B", "UI_C", "Late"});
    ASSERT_TRUE(h.loadScene("Menu"));
    std::shared_ptr<engine::AsyncOperation> late;
    h->scenes().addSceneLoaded([&](engine::Scene& s, LoadSceneMode) {
        if (s.name() == "UI_C") late = h->scenes().loadSceneAsync("Late", LoadSceneMode::Additive);
    });
    std::vector<std::shared_ptr<engine::AsyncOperation>> ops;
    for (const char* n : {"UI_A", "UI_B", "UI_C"})
        ops.push_back(h->scenes().loadSceneAsync(n, LoadSceneMode::Additive));
    for (auto& op : ops)
        EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    h.step();
    for (auto& op : ops)
        EXPECT_TRUE(op->isDone()) << op->sceneName() << " waited for the loads before it";
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->isDone()) << "a load asked during a frame's loads waits for the next frame";
    h.step();
    EXPECT_TRUE(late->isDone());
    EXPECT_EQ(h->scenes().sceneCount(), 5);
}

TEST(SceneLoading, aHeldLoadHoldsTheLoadsBehindIt) {
    Harness h;
    registerNamed(h.engine(), {"Menu", "UI_A", "UI_B"});
    ASSERT_TRUE(h.loadScene("Menu"));
    auto a = h->scenes().loadSceneAsync("UI_A", LoadSceneMode::Additive);
    auto b = h->scenes().loadSceneAsync("UI_B", LoadSceneMode::Additive);
    a->allowSceneActivation = false;
    h.frames(3);
    EXPECT_FALSE(a->isDone());
    EXPECT_FALSE(b->isDone());
    EXPECT_FLOAT_EQ(b->progress(), 0.0f);
    a->allowSceneActivation = true;
    h.step();
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(b->isDone());
}

TEST(SceneLoading, activationCanBeHeldAtNinetyPercent) {
    Harness h;
    registerNamed(h.engine(), {"Menu"});
    auto op = h->scenes().loadSceneAsync("Menu", LoadSceneMode::Single);
    op->allowSceneActivation = false;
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
    engine::Ref<engine::GameObject> logoRoot(h->find("Logo_root"));
    ASSERT_TRUE(logoRoot);
    ASSERT_TRUE(h.loadScene("Menu"));
    EXPECT_FALSE(logoRoot);
    EXPECT_EQ(h->find("App"), app);
    EXPECT_EQ(app->scene(), &h->scenes().dontDestroyOnLoadScene());
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    EXPECT_EQ(unloaded.back(), "Logo");

    auto unload = h->scenes().unloadSceneAsync("Menu");
    ASSERT_TRUE(h.runUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(h->find("Menu_root"), nullptr);
}

TEST(SceneLoading, unknownSceneIsAnErrorNotACrash) {
    Harness h;
    engine::LogCapture log;
    EXPECT_EQ(h->scenes().loadSceneAsync("Nowhere", LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Nowhere"));
}
