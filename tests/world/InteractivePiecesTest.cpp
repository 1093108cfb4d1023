#include "BuildingFixture.h"

#include "world/ChristmasTree.h"
#include "world/FireObject.h"
#include "world/OpenDoorScript.h"

#include "player/PlayerStats.h"
#include "base/PlayerPets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace buildtest;

namespace {

/// A solid body walked about by the test; triggers see it at the next physics step.
struct Walker {
    engine::GameObject* body;
    Walker(BuildScene& s, const char* tag = "Untagged") {
        body = s.h->createObject("Walker");
        body->setTag(tag);
        auto* box = body->addComponent<engine::BoxCollider>();
        box->setSize({0.5f, 1.6f, 0.5f});
        body->transform().setPosition({50, 50, 50});
    }
    void to(BuildScene& s, glm::vec3 at) {
        body->transform().setPosition(at);
        s.h.step(0.02);
        s.h.step(0.02);
    }
};

// With a pet out the tree heals it too, by the same amount each time; without one nothing is
// asked of the pets.
TEST(InteractivePiecesTest, TheTreeHealsThePetThatIsOut) {
    struct Pets final : PlayerPets {
        bool out = true;
        float healed = 0;
        bool IsInit() const override { return out; }
        void AddHP(float amount) override { healed += amount; }
    } pets;
    PlayerPets::Install(&pets);
    BuildScene s;
    ASSERT_TRUE(s.record("ChristmasTree", {0, 0, 0}));
    Walker player(s, "Player");
    player.to(s, {1, 1, 1});
    s.h.runScaledSeconds(4.5);
    EXPECT_FLOAT_EQ(pets.healed, 10) << "at 2 s and 4 s";
    pets.out = false;
    s.h.runScaledSeconds(2);
    EXPECT_FLOAT_EQ(pets.healed, 10);
    PlayerPets::Install(nullptr);
}

} // namespace

TEST(InteractivePiecesTest, ADoorOpensAwayFromTheWalkerAndClosesWhenTheOpeningSideIsLeft) {
    BuildScene s;
    BuildBlock* piece = s.record("WoodDoor", {0, 0, 0});
    ASSERT_TRUE(piece);
    auto* door = piece->gameObject().getComponent<OpenDoorScript>();
    ASSERT_TRUE(door);
    Walker a(s), b(s);
    a.to(s, {1.3f, 1.4f, 0}); // into the inner volume
    EXPECT_TRUE(door->DoorOpen);
    EXPECT_EQ(door->InWhatWay, "In");
    // Something passing through the other side changes nothing.
    b.to(s, {-1.3f, 1.4f, 0});
    b.to(s, {-20, 1.4f, 0});
    EXPECT_TRUE(door->DoorOpen);
    EXPECT_EQ(door->InWhatWay, "In");
    s.h.runRealSeconds(0.5);
    EXPECT_GT(std::abs(glm::degrees(glm::angle(door->leaf->transform().localRotation()))), 80.f)
        << "the leaf swung";
    // Leaving the side it was opened from closes it, and it can open again once closed.
    a.to(s, {20, 1.4f, 0});
    s.h.runRealSeconds(1);
    EXPECT_FALSE(door->DoorOpen);
    EXPECT_TRUE(door->InWhatWay.empty());
    b.to(s, {-1.3f, 1.4f, 0});
    EXPECT_TRUE(door->DoorOpen);
    EXPECT_EQ(door->InWhatWay, "Out");
}

TEST(InteractivePiecesTest, AFireBurnsOnlyOncePlacedAndFlickersEverySecond) {
    BuildScene s;
    s.give("Firecamp", 1);
    s.script->SetBuildType("Firecamp");
    BuildBlock* ghost = s.script->moveObjects.get();
    ASSERT_TRUE(ghost);
    auto* ghostFire = ghost->gameObject().getComponent<FireObject>();
    s.settle();
    EXPECT_FALSE(ghostFire->isEnable);
    EXPECT_FALSE(ghostFire->fires[0]->activeSelf());

    BuildBlock* placed = s.record("Firecamp", {30, 0, 30});
    auto* fire = placed->gameObject().getComponent<FireObject>();
    ASSERT_TRUE(fire && fire->isEnable);
    EXPECT_TRUE(fire->fires[0]->activeSelf());
    std::vector<float> levels;
    for (int i = 0; i < 100; ++i) {
        s.h.step(0.02);
        levels.push_back(fire->level);
    }
    // The glow follows its curve with a one-second period.
    EXPECT_NE(*std::min_element(levels.begin(), levels.end()),
              *std::max_element(levels.begin(), levels.end()));
    // (a second is fifty steps, or fifty-one when the sum of the steps falls just short of it)
    EXPECT_TRUE(std::abs(levels[10] - levels[60]) < 1e-3f || std::abs(levels[10] - levels[61]) < 1e-3f)
        << levels[10] << " " << levels[60] << " " << levels[61];
}

TEST(InteractivePiecesTest, TheTreeRestoresHealthAndFoodWhileThePlayerStandsByIt) {
    BuildScene s;
    BuildBlock* tree = s.record("ChristmasTree", {0, 0, 0});
    ASSERT_TRUE(tree);
    MyPlayer& p = MyPlayer::instance();
    p.AddHP(-50, PlayerDeathReason::no);
    p.AddFood(-50);
    const float hp = p.stats.GetStatValue(StatEnum::HP), food = p.stats.GetStatValue(StatEnum::FOOD);
    Walker player(s, "Player");
    player.to(s, {1, 1, 1});
    s.h.runScaledSeconds(4.5);
    EXPECT_NEAR(p.stats.GetStatValue(StatEnum::HP), hp + 10, 0.5f); // at 2 s and 4 s
    EXPECT_NEAR(p.stats.GetStatValue(StatEnum::FOOD), food + 10, 0.5f);
    player.to(s, {30, 1, 30});
    s.h.runScaledSeconds(4);
    EXPECT_NEAR(p.stats.GetStatValue(StatEnum::HP), hp + 10, 0.5f) << "nothing after leaving";
}
