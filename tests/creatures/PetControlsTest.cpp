// The pet's HUD controls: which buttons show and can be used for the pet that is out, the stance
// cycle, and mounting only within reach of a creature that can be ridden.
#include "HeardSounds.h"
#include "PetScreenFixture.h"

#include "creatures/NPCCollection.h"
#include "creatures/PanelInteractionTame.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "game/GameComponents.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "base/PlayerActionLog.h"
#include "base/PlayerPets.h"

#include <algorithm>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

/// An island with the player at the origin and the pet's object where the test puts it.
struct PetAt : PetSurroundings {
    glm::vec3 pet{0, 0, 0};
    int rides = 0;
    bool IslandLoaded() const override { return true; }
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float, PetArea) const override { return p; }
    std::optional<std::pair<glm::vec3, glm::quat>> PetPose() const override {
        return std::make_pair(pet, glm::quat(1, 0, 0, 0));
    }
    void Ride(bool on) override { rides += on ? 1 : -1; }
};

class PetControls : public ::testing::Test {
protected:
    void SetUp() override {
        pettest::freshPets(h, world);
        // As the HUD carries them: under its canvas.
        engine::GameObject* hud = h->createObject("HUD");
        hud->addComponent<engine::RectTransform>();
        hud->addComponent<engine::Canvas>();
        ASSERT_NE(engine::UiLayout::load(h.engine(), "ui/pet_controls", {}, &hud->transform()), nullptr);
        h.step();
    }
    void TearDown() override { pettest::leavePets(); }
    /// Tames and calls the creature; true when it came out.
    bool callOut(const std::string& name) {
        const NPCTemplate& t = *ParseObjects::instance().npcs()->GetTemplateByName(name);
        PetKeeper::Instance().petCollection.BuyPet(t, NPCColorEnum::NORMAL);
        PetKeeper::Instance().petCollection.CallPet(t, NPCColorEnum::NORMAL);
        h.runScaledSeconds(0.6); // one poll of the buttons
        return PetKeeper::Instance().pet.IsInit();
    }
    static std::string button(const char* name) { return std::string("HUD/PetControls/") + name; }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    PetAt world;
};

// The stance button cycles aggressive, indifferent, guard and back, with the stance's hint; the
// buttons go when the pet leaves by either way.
TEST_F(PetControls, TheStanceCyclesAndTheButtonsFollowThePet) {
    EXPECT_FALSE(ui.active(button("Stance"))) << "no pet, no buttons";
    ASSERT_TRUE(callOut("Stegosaurus"));
    PlayerPet& pet = PetKeeper::Instance().pet;
    EXPECT_EQ(pet.type, PlayerPetType::GUARD);
    for (const char* b : {"Saddle", "Stance", "Heal"})
        EXPECT_TRUE(ui.active(button(b))) << b;
    const PlayerPetType cycle[] = {PlayerPetType::AGGRESSIVE, PlayerPetType::INDIFFERENT,
                                   PlayerPetType::GUARD};
    pettest::HeardSounds sounds;
    for (PlayerPetType next : cycle) {
        ASSERT_TRUE(ui.click(button("Stance"))) << ui.lastError();
        EXPECT_EQ(pet.type, next);
        EXPECT_TRUE(ui.active(button("Hint")));
    }
    EXPECT_EQ(sounds.heard, (std::vector<std::string>{"stance 0", "stance 1", "stance 2"}))
        << "each new stance says itself";
    h.runScaledSeconds(4.5);
    EXPECT_FALSE(ui.active(button("Hint"))) << "the hint goes after four seconds";

    pet.PetDieClose();
    h.step();
    EXPECT_FALSE(ui.active(button("Stance"))) << "the close path hides the buttons too";
    ASSERT_TRUE(callOut("Stegosaurus"));
    pet.PetDie();
    h.step();
    EXPECT_FALSE(ui.active(button("Saddle")));
}

// A creature that cannot attack comes out indifferent and its stance cannot be changed; the
// saddle is usable up to a squared distance of exactly 1600 and never for a creature that cannot
// be ridden; the pat button shows within the creature's reach and 5.
TEST_F(PetControls, OnlyWhatThePetCanDoIsOffered) {
    const struct {
        const char* creature;
        float distance;
        bool saddle;
    } cases[] = {{"Stegosaurus", 40.0f, true}, {"Stegosaurus", 40.01f, false}, {"Crab", 1.0f, false}};
    for (const auto& c : cases) {
        PetKeeper::Instance().Reset();
        world.pet = {c.distance, 30, 0}; // height does not count
        ASSERT_TRUE(callOut(c.creature)) << c.creature;
        EXPECT_EQ(ui.interactable(button("Saddle")), c.saddle) << c.creature << " at " << c.distance;
    }
    const NPCTemplate& crab = *ParseObjects::instance().npcs()->GetTemplateByName("Crab");
    ASSERT_FALSE(crab.tame.can_ride);
    EXPECT_TRUE(ui.active(button("Pat"))) << "the crab stands within its reach and 5";
    world.pet = {float(crab.properties.stopping_distance) + 5.5f, 0, 0};
    h.runScaledSeconds(0.6);
    EXPECT_FALSE(ui.active(button("Pat")));

    // A creature that cannot attack.
    NPCCollection table = *ParseObjects::instance().npcs();
    for (NPCTemplate& t : table.NPCs)
        if (t.name == "Stegosaurus") t.tame.can_attack = false;
    ParseObjects::instance().table<NPCCollection>().clear();
    ParseObjects::instance().table<NPCCollection>().get(
        ParseObjects::CacheRule::Once, [&] { return std::make_shared<const NPCCollection>(table); });
    PetKeeper::Instance().Reset();
    world.pet = {1, 0, 0};
    ASSERT_TRUE(callOut("Stegosaurus"));
    EXPECT_EQ(PetKeeper::Instance().pet.type, PlayerPetType::INDIFFERENT);
    EXPECT_FALSE(ui.interactable(button("Stance")));
    EXPECT_FALSE(ui.interactable(button("Heal"))) << "full HP and nothing to feed it";
}

// The heal button feeds the pet the first stack with a healing action: every health and food
// action of it counts for the pet, one unit is eaten, and the feeding is a use on the pet.
TEST_F(PetControls, TheHealButtonFeedsThePetFromTheBag) {
    struct Log final : PlayerActionLog {
        std::vector<PlayerAction> actions;
        void AddAction(const PlayerAction& a) override { actions.push_back(a); }
    } log;
    struct Sounds final : PlayerSounds {
        int petEats = 0;
        void EatingDino() override { ++petEats; }
    } sounds;
    PlayerSounds::Install(&sounds);
    PlayerPets::Install(&PetKeeper::Instance());
    ASSERT_TRUE(callOut("Stegosaurus"));
    PlayerActionLog::Install(&log); // after the taming's and the call's own records
    PlayerPet& pet = PetKeeper::Instance().pet;
    pet.AddHP(-pet.MAX_HP() / 2);
    const float before = pet.HP;
    MyPlayer& hub = MyPlayer::instance();
    hub.AddItem("CookedMeat", 2, true); // food 30, health 10
    h.runScaledSeconds(0.6);
    ASSERT_TRUE(ui.interactable(button("Heal")));
    ASSERT_TRUE(ui.click(button("Heal"))) << ui.lastError();
    EXPECT_FLOAT_EQ(pet.HP, std::min(before + 40, pet.MAX_HP()));
    EXPECT_EQ(hub.items.GetItemCountByTemplateId("CookedMeat"), 1);
    EXPECT_EQ(sounds.petEats, 1);
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].kind, PlayerAction::Kind::Use);
    EXPECT_EQ(log.actions[0].what, "CookedMeat");
    EXPECT_EQ(log.actions[0].from, PlayerAction::From::Creature);
    EXPECT_EQ(log.actions[0].fromName, "Stegosaurus");
    PlayerPets::Install(nullptr);
    PlayerSounds::Install(nullptr);
    PlayerActionLog::Install(nullptr);
}

} // namespace
