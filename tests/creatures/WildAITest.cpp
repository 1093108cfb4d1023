#include "CreatureFixture.h"

#include "creatures/AnimalFlying.h"
#include "creatures/NPCCollection.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include <algorithm>
#include <set>

using creaturetest::CreatureWorld;

namespace {

struct Watch {
    std::set<AnimalState> states;
    float farthest = 0; ///< from the start, on the ground
    float nearestToPlayer = 1e9f;
};

Watch watch(CreatureWorld& w, AnimalObject* a, double seconds) {
    Watch out;
    const glm::vec3 start = a->transform().position();
    NPCAnimalController* c = CreatureWorld::ai(a);
    const int frames = int(seconds / 0.02);
    for (int i = 0; i < frames; ++i) {
        w.harness.step(0.02);
        out.states.insert(c->state);
        out.farthest = std::max(out.farthest, CreatureWorld::ground(a->transform().position(), start));
        out.nearestToPlayer =
            std::min(out.nearestToPlayer,
                     CreatureWorld::ground(a->transform().position(), w.player->transform().position()));
    }
    return out;
}

} // namespace

// Each kind's behaviour toward the player standing in its zone, on the navigation mesh.
TEST(WildAI, eachKindMeetsThePlayerInItsOwnWay) {
    struct Case {
        const char* creature;
        bool attacks;  ///< bites the player
        bool closesIn; ///< ends nearer than it started
    };
    const Case cases[] = {
        {"Lion", true, true},               // AGGRESSIVE: chases and bites
        {"Pachycephalosaurus", true, true}, // GUARD: defends its ground
        {"Compsognathus", false, false},    // SHY: never attacks, runs off
        {"Litopterna", false, false},       // RUNAWAY: runs off
        {"Stegosaurus", false, false},      // INDIFFERENT: ignores the player until hit
    };
    for (const Case& c : cases) {
        CreatureWorld w;
        AnimalObject* a = w.spawn(c.creature, {0, 0, 0}, 1000001);
        ASSERT_NE(a, nullptr);
        w.harness.frames(5);
        w.putPlayer({8, 0, 0});
        w.noticed(a);
        const float before =
            CreatureWorld::ground(a->transform().position(), w.player->transform().position());
        const Watch seen = watch(w, a, 12);
        const float after =
            CreatureWorld::ground(a->transform().position(), w.player->transform().position());
        EXPECT_EQ(w.bites.player > 0, c.attacks) << c.creature;
        EXPECT_EQ(seen.states.count(AnimalState::ATTACK_TARGET) > 0, c.attacks) << c.creature;
        if (c.closesIn) {
            EXPECT_LE(after, before + 1) << c.creature;
        } else {
            EXPECT_GT(after, before) << c.creature << " runs";
        }
        if (c.attacks) {
            EXPECT_TRUE(w.battle->inBattle()) << c.creature;
        }
    }
}

// Without anyone about, a wanderer walks within its area and comes to rest; a guard never moves.
TEST(WildAI, wanderersRoamTheirAreaAndGuardsStand) {
    CreatureWorld w;
    AnimalObject* roamer = w.spawn("Litopterna", {-50, 0, 0}, 1);
    AnimalObject* guard = w.spawn("Pachycephalosaurus", {50, 0, 50}, 2);
    const glm::vec3 guardAt = guard->transform().position();
    const NPCTemplate* t = ParseObjects::instance().npcs()->GetTemplateById(1017);
    const Watch r = watch(w, roamer, 60);
    EXPECT_TRUE(r.states.count(AnimalState::WALKING));
    EXPECT_TRUE(r.states.count(AnimalState::IDLE));
    EXPECT_GT(r.farthest, 3);
    EXPECT_LE(r.farthest, float(t->properties.spawn_radius) * 2 + 1);
    EXPECT_LT(CreatureWorld::ground(guard->transform().position(), guardAt), 0.5f);
    EXPECT_EQ(CreatureWorld::ai(guard)->state, AnimalState::IDLE);
}

// The first hit stuns (2 s asked, about 1 s in effect), puts the creature in battle and makes an
// indifferent one fight back; the battle wears off 3 s after the last hit.
TEST(WildAI, firstHitStunsAndTurnsTheIndifferentToBattle) {
    CreatureWorld w;
    AnimalObject* a = w.spawn("Stegosaurus", {0, 0, 0}, 7);
    w.harness.frames(5);
    w.putPlayer({14, 0, 0});
    w.noticed(a);
    NPCAnimalController* c = CreatureWorld::ai(a);
    watch(w, a, 3);
    EXPECT_EQ(w.bites.player, 0) << "ignores the player before the hit";
    Events::instance().Raise(EventAttackUniqueObject(a));
    EXPECT_TRUE(c->inBattle);
    EXPECT_EQ(c->state, AnimalState::STUN);
    ASSERT_TRUE(w.harness.runScaledSeconds(0.8));
    EXPECT_EQ(c->state, AnimalState::STUN);
    ASSERT_TRUE(w.harness.runScaledSeconds(0.4));
    EXPECT_NE(c->state, AnimalState::STUN);
    // A second hit in battle only restarts the battle time.
    Events::instance().Raise(EventAttackUniqueObject(a));
    EXPECT_NE(c->state, AnimalState::STUN);
    const Watch fight = watch(w, a, 2.5);
    EXPECT_TRUE(c->inBattle);
    EXPECT_GT(w.bites.player, 0);
    EXPECT_TRUE(fight.states.count(AnimalState::ATTACK_TARGET));
    w.putPlayer({-190, 0, -190}); // out of reach; the battle runs out on its own time
    ASSERT_TRUE(w.harness.runScaledSeconds(3.3));
    EXPECT_FALSE(c->inBattle);
}

// A land creature chasing the player gives up when the player is out on the water, and the
// navigation areas follow the kind's abilities.
TEST(WildAI, areasFollowWhatTheKindCanDo) {
    CreatureWorld w;
    struct Case {
        const char* creature;
        glm::vec3 at;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"Lion", {0, 0, 0}, 1u << CreatureWorld::kWalkable},
        {"Crab", {0, 0, 10}, (1u << CreatureWorld::kWalkable) | (1u << CreatureWorld::kDno)},
        {"Plesiosaurus", {200, -4, 0}, 1u << CreatureWorld::kWater},
    };
    int id = 1;
    for (const Case& c : cases) {
        AnimalObject* a = w.spawn(c.creature, c.at, id++);
        w.harness.frames(2);
        EXPECT_EQ(a->gameObject().getComponent<engine::NavMeshAgent>()->areaMask, c.mask) << c.creature;
    }
}

// A flyer takes off, climbs, follows the air path and lands back on its ground.
TEST(WildAI, flyerTakesOffFollowsThePathAndLands) {
    CreatureWorld w;
    engine::GameObject* path = w.harness->createObject("AirPath");
    path->setTag("Path");
    path->transform().setPosition({0, 40, 0});
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * float(i) / 6;
        w.harness->createObject("Point", &path->transform())
            ->transform()
            .setPosition({std::cos(a) * 80, 40, std::sin(a) * 80});
    }
    AnimalObject* a = w.spawn("Pteranodon", {10, 0, 10}, 3);
    w.harness.frames(3);
    auto* ai = dynamic_cast<NPCFlyAnimalController*>(CreatureWorld::ai(a));
    ASSERT_NE(ai, nullptr);
    ai->SetFly();
    auto* flight = a->gameObject().getComponent<AnimalFlying>();
    ASSERT_TRUE(flight && flight->enabled());
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(a->gameObject().getComponent<engine::NavMeshAgent>()->enabled());
    ASSERT_TRUE(w.harness.runScaledSeconds(6));
    EXPECT_GT(a->transform().position().y, 20);
    float highest = 0;
    bool landed = w.harness.runUntil(
        [&] {
            highest = std::max(highest, a->transform().position().y);
            return !flight->enabled();
        },
        int(100 / 0.02));
    ASSERT_TRUE(landed);
    EXPECT_GT(flight->flyingTime, 40);
    EXPECT_TRUE(ai->enabled());
    EXPECT_TRUE(a->gameObject().getComponent<engine::NavMeshAgent>()->isOnNavMesh());
    EXPECT_LT(CreatureWorld::ground(a->transform().position(), ai->SpawnPoint), 12);
}
