#include "PetFixture.h"

#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalLedger.h"
#include "creatures/AnimalsAutoTarget.h"
#include "player/CharacterModelEvents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/render/ParticleSystem.h"

#include <glm/gtx/norm.hpp>

using pettest::PetWorld;

namespace {

float groundSqr(glm::vec3 a, glm::vec3 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

} // namespace

// The pet's object comes into the world with its pet, in pet mode, and leaves with it.
TEST(PetController, theObjectFollowsThePetsComingsAndGoings) {
    PetWorld w;
    PetController* c = w.summonAt("Stegosaurus", {10, 0, 10});
    ASSERT_NE(c, nullptr);
    engine::GameObject* obj = w.petObject();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->tag(), "PlayerPet");
    EXPECT_TRUE(c->enabled());
    EXPECT_EQ(c->player.get(), w.rig.player);
    w.pet().PetDie();
    w.harness.frames(2);
    EXPECT_EQ(w.petObject(), nullptr);
    EXPECT_EQ(w.tame->petController, nullptr);
}

// The pat's effect reaches the pet that is out, whose answer lets the pat run to its own end; with
// no pet out the pat ends at once.
TEST(PetController, aPatReachesThePetOrEndsTheCharactersPat) {
    PetWorld w;
    auto* events = w.rig.player->getComponentInChildren<CharacterModelEvents>();
    ASSERT_NE(events, nullptr);
    engine::AnimationEventData effect;
    effect.function = "OnPatEffect";
    w.rig.character->isPat = true;
    events->OnAnimationEvent({&effect});
    EXPECT_FALSE(w.rig.character->isPat) << "no pet to pat";

    ASSERT_NE(w.summonAt("Stegosaurus", {3, 0, 0}), nullptr);
    auto* hub = w.petObject()->getComponent<AnimalComponentManager>();
    ASSERT_TRUE(hub && hub->patParticles) << "every creature carries its pat hearts";
    EXPECT_FALSE(hub->patParticles->isPlaying()) << "hearts only when patted";
    w.rig.character->isPat = true;
    events->OnAnimationEvent({&effect});
    EXPECT_TRUE(w.rig.character->isPat) << "the pet answers; the pat goes on to its end";
    // The pet answers with a puff of hearts over its back, which rise and are gone.
    w.harness.frames(3);
    EXPECT_GT(hub->patParticles->particleCount(), 0);
    EXPECT_GT(hub->patParticles->particlePosition(0).y, w.petAt().y + 1);
    w.seconds(4);
    EXPECT_EQ(hub->patParticles->particleCount(), 0);
}

// On foot the pet walks back to a player who went on; far behind it warps to 50 units behind
// the player, or is lost when it cannot follow into or out of the water.
TEST(PetController, followsWarpsOrIsLostByThePlayersMedium) {
    {
        PetWorld w;
        w.summonAt("Stegosaurus", {0, 0, 0});
        w.putPlayer({0, 0.05f, 90});
        w.seconds(8);
        EXPECT_LT(glm::distance(w.petAt(), w.rig.player->transform().position()), 55);
    }
    struct Case {
        const char* creature;
        glm::vec3 petAt;
        glm::vec3 playerAt; ///< on land, or swimming in the sea
        bool kept;
        bool nearPlayer; ///< brought back within reach of the player
    };
    const glm::vec3 land{0, 0.05f, 100}, sea{300, -1, 100};
    const Case cases[] = {
        {"Stegosaurus", {0, 0, -190}, land, true, true},    // a walker warps to a player on land
        {"Crab", {0, 0, -190}, sea, true, false},           // a bottom walker stays, it may follow
        {"Stegosaurus", {0, 0, -190}, sea, false, false},   // a walker cannot follow a swimmer
        {"Plesiosaurus", {390, -4, -190}, sea, true, true}, // a swimmer warps to a swimmer
        {"Plesiosaurus", {390, -4, -190}, {-150, 0.05f, 100}, false, false}, // not to land
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.creature);
        PetWorld w;
        if (w.npc(k.creature).tame.InWater()) {
            // Summoned while the player swims.
            w.putPlayer(sea);
            w.seconds(1);
        }
        w.summonAt(k.creature, k.petAt);
        ASSERT_TRUE(w.pet().IsInit());
        // The pet waits while the player's motor takes to the water or the land.
        PetController* c = w.tame->petController;
        c->setEnabled(false);
        if (glm::distance(w.rig.player->transform().position(), k.playerAt) > 2) w.putPlayer(k.playerAt);
        w.seconds(1);
        c->setEnabled(true);
        ASSERT_GE(groundSqr(w.petAt(), w.rig.player->transform().position()), PetController::MAX_DIST_SQR);
        w.seconds(0.3);
        EXPECT_EQ(w.rig.character->onWater || w.rig.character->underWater, k.playerAt.x > 150);
        EXPECT_EQ(w.pet().IsInit(), k.kept);
        if (k.nearPlayer) {
            EXPECT_LT(groundSqr(w.petAt(), w.rig.player->transform().position()),
                      PetController::RETURN_DIST_SQR);
        }
    }
}

// By its stance the pet bites a creature near it: the aggressive pet at once, the guard only
// once the player is in a fight, the indifferent never. Each bite costs clip length × attack.
TEST(PetController, theStanceDecidesWhetherThePetBites) {
    struct Case {
        PlayerPetType stance;
        bool playerFights;
        bool bites;
    };
    const Case cases[] = {
        {PlayerPetType::AGGRESSIVE, false, true},
        {PlayerPetType::GUARD, false, false},
        {PlayerPetType::GUARD, true, true},
        {PlayerPetType::INDIFFERENT, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.stance) * 10 + k.playerFights);
        PetWorld w;
        AnimalObject* prey = w.spawn("Litopterna", {20, 0, 3}, 2000001);
        ASSERT_NE(prey, nullptr);
        PetController* c = w.summonAt("Lion", {20, 0, 0});
        ASSERT_NE(c, nullptr);
        w.pet().type = k.stance;
        w.putPlayer({10, 0.05f, 0});
        c->componentManager->autoTarget->Enter(prey->gameObject());
        // Keep the prey standing where it is.
        PetWorld::ai(prey)->setEnabled(false);
        if (k.playerFights) Events::instance().Raise(EventAttackUniqueObject(prey));
        const int before = AnimalLedger::Instance().GetAnimal(prey->uniqueId, prey->typeId)->hp;
        w.seconds(6);
        AttackAnimal* hurt = AnimalLedger::Instance().GetAnimal(prey->uniqueId, prey->typeId);
        const int after = hurt ? hurt->hp : 0;
        EXPECT_EQ(after < before, k.bites);
        if (k.bites && hurt) {
            const float bite = c->ATTACK_SPEED * float(w.npc("Lion").stats.attack);
            EXPECT_GT(bite, 0);
            EXPECT_EQ((before - after) % int(bite), 0) << "each bite is clip length x attack";
        }
    }
}

// A creature that cannot attack keeps away from the fight, whatever its stance.
TEST(PetController, aCreatureThatCannotAttackNeverBites) {
    PetWorld w;
    AnimalObject* prey = w.spawn("Litopterna", {20, 0, 3}, 2000002);
    ASSERT_NE(prey, nullptr);
    PetController* c = w.summonAt("Lion", {20, 0, 0});
    NPCTemplate meek = w.npc("Lion");
    meek.tame.can_attack = false;
    c->SetTemplate(&meek);
    w.pet().type = PlayerPetType::AGGRESSIVE;
    w.putPlayer({10, 0.05f, 0});
    c->componentManager->autoTarget->Enter(prey->gameObject());
    PetWorld::ai(prey)->setEnabled(false);
    Events::instance().Raise(EventAttackUniqueObject(prey));
    const int before = AnimalLedger::Instance().GetAnimal(prey->uniqueId, prey->typeId)->hp;
    w.seconds(5);
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(prey->uniqueId, prey->typeId)->hp, before);
    EXPECT_FALSE(c->biting);
}
