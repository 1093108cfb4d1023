#include "HeardSounds.h"
#include "PetFixture.h"

#include "creatures/PetKeys.h"

#include "base/SaveLoad.h"

#include "engine/ui/Button.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

using pettest::PetWorld;

// Mounting needs a pet that can be ridden within 40 units on the ground; on its back the rider
// sits on the saddle, the riding controls are on, and getting off puts the rider beside it.
TEST(PetRiding, mountsWithinReachAndGetsOffBesideThePet) {
    struct Case {
        const char* creature;
        float apart;
        bool mounts;
    };
    const Case cases[] = {{"Stegosaurus", 40, true}, {"Stegosaurus", 41, false}, {"Crab", 5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.creature) + " " + std::to_string(k.apart));
        PetWorld w;
        pettest::HeardSounds sounds;
        w.summonAt(k.creature, {0, 0, 0});
        engine::GameObject* pet = w.petObject();
        ASSERT_NE(pet, nullptr);
        w.putPlayer(pet->transform().position() + glm::vec3(k.apart, 0.05f, 0));
        PetKeys::ToggleRide();
        EXPECT_EQ(w.pet().isRiding, k.mounts);
        EXPECT_EQ(sounds.heard, k.mounts ? std::vector<std::string>{"mount"} : std::vector<std::string>{});
        EXPECT_EQ(w.ride->gameObject().activeSelf(), k.mounts);
        if (!k.mounts) continue;
        EXPECT_EQ(w.rig.player->transform().parent(),
                  pet->getComponent<AnimalComponentManager>()->ridePositions);
        EXPECT_FALSE(w.tame->petController->agent()->enabled());
        PetKeys::ToggleRide();
        EXPECT_FALSE(w.pet().isRiding);
        EXPECT_EQ(sounds.heard, (std::vector<std::string>{"mount", "dismount"}));
        EXPECT_EQ(w.rig.player->transform().parent(), nullptr);
        EXPECT_FALSE(w.ride->gameObject().activeSelf());
        EXPECT_LT(glm::distance(w.rig.player->transform().position(), pet->transform().position()), 6);
        EXPECT_TRUE(w.tame->petController->agent()->enabled());
    }
}

// Ridden over land the stick walks the pet and the rider goes with it; a save on its back loads
// back onto its back.
TEST(PetRiding, theStickWalksARiddenPetOverLand) {
    PetWorld w;
    w.summonAt("Stegosaurus", {0, 0, 5});
    w.putPlayer(w.petAt() + glm::vec3(2, 0.05f, 0));
    PetKeys::ToggleRide();
    ASSERT_TRUE(w.pet().isRiding);
    const glm::vec3 start = w.petAt();
    w.hold(engine::Key::W, true);
    w.seconds(3);
    w.hold(engine::Key::W, false);
    w.seconds(0.2);
    EXPECT_GT(glm::distance(w.petAt(), start), 5) << "the pet walked";
    EXPECT_NEAR(w.petAt().y, start.y, 0.6f) << "on the ground";
    EXPECT_LT(glm::distance(w.rig.player->transform().position(), w.petAt()), 5) << "its rider came along";
    EXPECT_NEAR(w.petObject()->transform().forward().y, 0, 1e-4f) << "a walker keeps its pitch 0";

    SaveLoad saved;
    PetKeeper::Instance().TakeScenePose();
    PetKeeper::Instance().FillSave(saved);
    EXPECT_TRUE(saved.playerPet->isRiding);
    PetKeeper::Instance().PetDieClose();
    EXPECT_FALSE(w.pet().isRiding);
    PetKeeper::Instance().Load(saved);
    w.harness.frames(2);
    if (PetKeeper::Instance().isRiding()) PetKeeper::Instance().Saddle();
    EXPECT_TRUE(w.pet().isRiding);
    EXPECT_EQ(w.rig.player->transform().parent(),
              w.petObject()->getComponent<AnimalComponentManager>()->ridePositions);
}

// The up button lifts a flyer at once; in the air it cannot be left and has no run button, its
// pitch and roll stay within their limits, and letting go of up stops the climb at once.
TEST(PetRiding, theUpButtonFliesAndTheAirHasItsLimits) {
    PetWorld w;
    w.summonAt("Pteranodon", {0, 0, 5});
    w.putPlayer(w.petAt() + glm::vec3(2, 0.05f, 0));
    PetKeys::ToggleRide();
    ASSERT_TRUE(w.pet().isRiding);
    engine::GameObject* dismount = w.harness->createObject("BtnUnSaddle");
    w.ride->btnUnSaddle = dismount->addComponent<engine::Button>();
    engine::GameObject* run = w.harness->createObject("BtnRun");
    w.ride->btnRun = run;
    PetController* c = w.tame->petController;
    const float ground = w.petAt().y;

    w.ride->BtnMoveUpPointerDown();
    EXPECT_FLOAT_EQ(PetController::FlyingAxis(w.harness.engine()), 1);
    w.harness.step(0.02);
    EXPECT_TRUE(c->isFly) << "lift-off on the first step";
    w.hold(engine::Key::W, true);
    w.hold(engine::Key::A, true);
    float maxPitch = 0, maxRoll = 0;
    for (int i = 0; i < 200; ++i) {
        w.harness.step(0.02);
        const engine::Transform& t = w.petObject()->transform();
        maxPitch = std::max(maxPitch, std::abs(glm::degrees(std::asin(t.forward().y))));
        maxRoll = std::max(maxRoll, std::abs(glm::degrees(std::asin(t.right().y))));
    }
    EXPECT_GT(w.petAt().y, ground + 5) << "it climbed";
    EXPECT_LE(maxPitch, 40.01f);
    EXPECT_LE(maxRoll, 30.01f);
    w.ride->UpdateBtnsStatus();
    EXPECT_FALSE(w.ride->btnUnSaddle.get()->interactable());
    EXPECT_FALSE(run->activeSelf());
    PetKeys::ToggleRide();
    EXPECT_TRUE(w.pet().isRiding) << "no getting off in the air";

    w.ride->BtnMovePointerUp();
    EXPECT_FLOAT_EQ(PetController::FlyingAxis(w.harness.engine()), 0);
    w.hold(engine::Key::W, false);
    w.hold(engine::Key::A, false);
}

// Over water: a swimmer floats at the surface and dives with the down button; a walker ridden
// into the sea, and a swimmer ridden onto land, are sent away with the reason.
TEST(PetRiding, waterTakesSwimmersAndSendsAwayWhoCannotSwim) {
    {
        PetWorld w;
        w.putPlayer({300, 0.05f, 0});
        w.rig.character->onWater = true;
        PetController* c = w.summonAt("Plesiosaurus", {300, 0, 0});
        ASSERT_NE(c, nullptr);
        w.putPlayer(w.petAt() + glm::vec3(2, 0, 0));
        w.rig.character->onWater = true;
        PetKeys::ToggleRide();
        ASSERT_TRUE(w.pet().isRiding);
        w.seconds(0.5);
        EXPECT_TRUE(c->onWater);
        EXPECT_FALSE(c->inWater);
        const float surface = w.petAt().y;
        w.ride->BtnMoveDownPointerDown();
        w.seconds(1);
        w.ride->BtnMovePointerUp();
        EXPECT_TRUE(c->inWater) << "it dived";
        EXPECT_LT(w.petAt().y, surface - 2);
        EXPECT_TRUE(w.pet().IsInit());
    }
    {
        PetWorld w;
        w.summonAt("Stegosaurus", {140, 0, 0});
        w.putPlayer(w.petAt() + glm::vec3(-2, 0.05f, 0));
        PetKeys::ToggleRide();
        ASSERT_TRUE(w.pet().isRiding);
        w.movePet({200, -11, 0});
        w.seconds(1);
        EXPECT_FALSE(w.pet().IsInit());
        EXPECT_FALSE(w.pet().isRiding);
        ASSERT_FALSE(w.toasts.empty());
        EXPECT_TRUE(w.toasts.back() == w.text("#DinoCannotSwimUnderwater") ||
                    w.toasts.back() == w.text("#DinoCannotSwim"));
        EXPECT_EQ(w.rig.player->transform().parent(), nullptr) << "the rider is let down";
    }
    {
        PetWorld w;
        w.putPlayer({300, 0.05f, 0});
        w.rig.character->onWater = true;
        w.summonAt("Plesiosaurus", {300, 0, 0});
        w.putPlayer(w.petAt() + glm::vec3(2, 0, 0));
        PetKeys::ToggleRide();
        ASSERT_TRUE(w.pet().isRiding);
        w.seconds(0.3);
        w.movePet({100, 0, 0});
        w.seconds(1);
        EXPECT_FALSE(w.pet().IsInit());
        ASSERT_FALSE(w.toasts.empty());
        EXPECT_EQ(w.toasts.back(), w.text("#DinoCannotWalk"));
    }
}
