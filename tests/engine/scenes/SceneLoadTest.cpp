#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LoadSceneMode;
using engine::testing::Harness;

namespace {
void registerNamed(engine::Engine& e, const std::vector<std::string>& names) {
    for (const auto& n : names)
        e.scenes().registerScene(n, [n](engine::Engine& eng, engine::Scene&) { eng.createObject(n + "_root"); });
}
} // namespace

TEST(SceneLoading, additiveLoadsCompleteInTheOrderAskedWithRisingProgress) {
    Harness h;
    registerNamed(h.engine(), {"Island", "UI_A", "UI_B"});
    std::vector<std::string> events;
    h->scenes().addSceneLoaded([&](engine::Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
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
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Island", "loaded UI_A", "done UI_A", "loaded UI_B", "done UI_B"}));
    EXPECT_EQ(h->scenes().sceneCount(), 3);
    EXPECT_EQ(h->scenes().activeScene()->name(), "Island") << "additive scenes do not become active";
    EXPECT_NE(h->find("UI_B_root"), nullptr);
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
