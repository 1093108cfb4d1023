/*
 * Checks the pool that hands out copies of templates by name and takes them back. Get returns an
 * inactive copy if there is one and otherwise makes one from the first template folder that has
 * the name; the caller then unparents and activates it. Return either parks the object inactive
 * under a parent named after it or destroys it. Tests therefore activate a copy whenever they need
 * a second one.
 */
#include "WorldFixture.h"

#include "environment/QualityManager.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace worldtest;

TEST(PullObjectsTest, AnInactiveCopyIsHandedOutAgainBeforeANewOneIsMade) {
    WorldScene w;
    engine::GameObject* a = PullObjects::Get("Rock");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Rock");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "_Rock");
    EXPECT_EQ(PullObjects::Get("Rock"), a); // still inactive: the same copy

    // These two calls are what taking a copy into use means; without the activation the next Get
    // would hand out the same object again.
    a->transform().setParent(nullptr);
    a->setActive(true);
    engine::GameObject* b = PullObjects::Get("Rock");
    EXPECT_NE(b, a);
    EXPECT_EQ(w.pool->copyCount("Rock"), 2u);

    // The flag false parks the copy for reuse; true destroys it.
    PullObjects::Return(a, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "_Rock");
    EXPECT_EQ(PullObjects::Get("Rock"), a);
}

TEST(PullObjectsTest, TemplatesAreFoundInFolderOrderAndMissingOnesAreLoggedEachTime) {
    WorldScene w;
    // A name in two folders comes from the earlier one.
    w.harness->templates().add("prefab/Dinos/Bush", [](engine::GameObject& o) { o.setTag("dino"); });
    // The copy has the default tag, so it does not come from the Dinos template added above.
    EXPECT_EQ(PullObjects::Get("Bush")->tag(), "Untagged");
    ASSERT_NE(PullObjects::Get("Raptor"), nullptr);
    EXPECT_NE(PullObjects::Get("Raptor")->getComponent<CountingObject>(), nullptr);

    engine::LogCapture log;
    EXPECT_EQ(PullObjects::Get("Nothing"), nullptr);
    EXPECT_EQ(PullObjects::Get("Nothing"), nullptr);
    EXPECT_EQ(log.count("Can't load Nothing"), 2);
    // Found once it exists: a miss is not remembered.
    w.harness->templates().add("prefab/Bullet/Nothing", [](engine::GameObject&) {});
    EXPECT_NE(PullObjects::Get("Nothing"), nullptr);
}

TEST(PullObjectsTest, NamesThatAreNotPlainTemplateNamesAreRefused) {
    WorldScene w;
    // These two templates lie where "../Rock" would lead, so a null result comes from the refusal
    // of the name and not from a missing template.
    w.harness->templates().add("prefab/Rock", [](engine::GameObject&) {});
    w.harness->templates().add("prefab/Static/Stones/../Rock", [](engine::GameObject&) {});
    engine::LogCapture log;
    // The NUL case gives its length, 6, to keep the bytes after "Rock".
    for (const std::string& bad :
         {std::string("../Rock"), std::string("Stones/Rock"), std::string("..\\Rock"),
          std::string("Rock\0x", 6), std::string(), std::string("a..b")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(PullObjects::Get(bad), nullptr);
    }
    EXPECT_EQ(w.pool->copyCount("../Rock"), 0u);
}

TEST(PullObjectsTest, DestroyingTheLastCopyForgetsTheTemplate) {
    WorldScene w;
    engine::GameObject* a = PullObjects::Get("Rock");
    a->transform().setParent(nullptr);
    a->setActive(true);
    engine::GameObject* b = PullObjects::Get("Rock");
    // The raw pointers must not be used after the destruction; these references turn false once
    // their objects are gone.
    engine::Ref<engine::GameObject> ra(a), rb(b);
    PullObjects::Return(a, true);
    EXPECT_EQ(w.pool->copyCount("Rock"), 1u);
    PullObjects::Return(b, true);
    EXPECT_EQ(w.pool->copyCount("Rock"), 0u);
    // The counts drop at the Return call, while the objects are checked after a step has completed
    // their removal.
    w.harness.step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);

    // The next request searches the folders again: a template added since is found first.
    w.harness->templates().add("prefab/Static/Stones/Rock", [](engine::GameObject& o) { o.setTag("new"); });
    EXPECT_EQ(PullObjects::Get("Rock")->tag(), "new");
}

TEST(PullObjectsTest, AForeignObjectIsParkedButNeverHandedOut) {
    WorldScene w;
    engine::GameObject* stranger = w.harness->createObject("Rock");
    // The parking place is chosen by the object's name, yet the pool hands out its own copies
    // alone.
    PullObjects::Return(stranger, false);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform().parent()->gameObject().name(), "_Rock");
    EXPECT_NE(PullObjects::Get("Rock"), stranger);

    engine::GameObject* other = w.harness->createObject("Other");
    engine::Ref<engine::GameObject> ref(other);
    PullObjects::Return(other, true);
    w.harness.step();
    EXPECT_FALSE(ref);
}

TEST(PullObjectsTest, LowDetailModePrefersTheFacetedVariant) {
    WorldScene w;
    w.harness->templates().add("prefab/Static/Stones/Rock-Faceted",
                               [](engine::GameObject& o) { o.setTag("low"); });
    // The flag is static and shared with other tests, so it is reset right after the two requests.
    QualityManager::isLow = true;
    engine::GameObject* low = PullObjects::Get("Rock");
    engine::GameObject* bush = PullObjects::Get("Bush"); // no variant: the normal one
    QualityManager::isLow = false;
    EXPECT_EQ(low->tag(), "low");
    // The copy bears the requested name, not that of the variant it was made from.
    EXPECT_EQ(low->name(), "Rock");
    EXPECT_NE(bush, nullptr);
}

TEST(PullObjectsTest, PreLoadMakesCopiesAndPrintStatCountsThem) {
    WorldScene w;
    // Unlike repeated Get calls, which would return one inactive copy, this makes three separate
    // ones.
    w.pool->PreLoad("Rock", 3);
    w.pool->PreLoad("Bush", 1);
    engine::LogCapture log;
    w.pool->PrintStat();
    // The figure counts kinds, not the four copies.
    EXPECT_TRUE(log.contains("Load item: 2"));
    EXPECT_TRUE(log.contains("Rock 3"));
    EXPECT_TRUE(log.contains("Bush 1"));
}
