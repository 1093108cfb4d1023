/*
 * Pins down how Singleton and SingletonPersistent differ, using two small managers that count
 * their Initialize calls. A Singleton can also be found by a search from Instance(), and a second
 * copy is destroyed with a log line. A SingletonPersistent is known only once it has woken, moves
 * to the scene that outlives loads, and its copies go without logging. In both cases the surviving
 * manager is initialized once.
 */
#include "core/Singleton.h"
#include "core/SingletonPersistent.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

struct SceneManagerA : Singleton<SceneManagerA> {
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

struct KeptManager : SingletonPersistent<KeptManager> {
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
    engine::testing::Harness h;
};

TEST_F(SingletonTest, ASecondCopyIsDestroyedWithALogLineAndTheFirstStays) {
    engine::LogCapture log;
    auto* first = h->createObject("first")->addComponent<SceneManagerA>();
    auto* secondObject = h->createObject("second");
    secondObject->addComponent<SceneManagerA>();
    // The step below destroys this object, so it is watched through a Ref, which then turns false;
    // the raw pointer would dangle.
    engine::Ref<engine::GameObject> second(secondObject);
    h.step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneManagerA::Instance(), first);
    EXPECT_EQ(first->initialized, 1);
    EXPECT_EQ(log.count("Singleton already exist"), 1);
}

TEST_F(SingletonTest, InstanceSearchesAgainOnceTheRegisteredOneIsGone) {
    EXPECT_EQ(SceneManagerA::Instance(), nullptr);
    auto* a = h->createObject("a")->addComponent<SceneManagerA>();
    EXPECT_EQ(SceneManagerA::Instance(), a);
    h->destroyImmediate(&a->gameObject());
    EXPECT_EQ(SceneManagerA::Instance(), nullptr);
    auto* b = h->createObject("b")->addComponent<SceneManagerA>();
    EXPECT_EQ(SceneManagerA::Instance(), b);
    EXPECT_EQ(b->initialized, 1);
}

TEST_F(SingletonTest, OneFoundByInstanceBeforeItWokeIsStillInitializedOnce) {
    SceneManagerA* early = nullptr;
    {
        // The batch holds back Awake until the closing brace. Inside it Instance() can find the
        // component only by searching, which must not initialize it; Awake then does that once.
        engine::Engine::ActivationBatch batch(h.engine());
        early = h->createObject("early")->addComponent<SceneManagerA>();
        EXPECT_EQ(SceneManagerA::Instance(), early); // its Awake has not run yet
        EXPECT_EQ(early->initialized, 0);
    }
    EXPECT_EQ(early->initialized, 1);
    EXPECT_EQ(SceneManagerA::Instance(), early);
}

TEST_F(SingletonTest, PersistentManagerIsNoneUntilCreatedThenSurvivesAndCopiesGoSilently) {
    EXPECT_EQ(KeptManager::Instance(), nullptr);
    // On an inactive object the component does not wake, so it does not register itself.
    auto* inactive = h->createObject("inactive");
    inactive->setActive(false);
    inactive->addComponent<KeptManager>();
    EXPECT_EQ(KeptManager::Instance(), nullptr); // never searches

    engine::LogCapture log;
    auto* kept = h->createObject("kept")->addComponent<KeptManager>();
    engine::Ref<engine::GameObject> copy(h->createObject("copy"));
    copy->addComponent<KeptManager>();
    h.step();
    EXPECT_EQ(KeptManager::Instance(), kept);
    EXPECT_EQ(kept->initialized, 1);
    EXPECT_EQ(kept->gameObject().scene(), &h->scenes().dontDestroyOnLoadScene());
    EXPECT_FALSE(copy);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
