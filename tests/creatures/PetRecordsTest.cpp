/*
 * Drives the pet records (the live pet, the owned collection and their save record) by direct
 * calls, with no scene or pet object. Fakes replace the island and the action log, and a listener
 * writes down the pet messages in the order they are raised. A test usually tames a creature into
 * the owned collection, calls it from there, then compares the live pet, the owned HP, the
 * messages and the log. The keeper is one shared instance, so the fixture resets it before and
 * after each test, and the fakes must be installed while it is used.
 */
#include "creatures/NPCCollection.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PlayerPet.h"
#include "creatures/PlayerPetCollection.h"

#include "base/ShopGoods.h"
#include "base/SaveLoad.h"
#include "player/MyPlayer.h"
#include "base/PlayerActionLog.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/testing/Harness.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The refusal as Heard records it: the same "toast " prefix that onToast adds, and the text looked
// up at run time so the tests don't depend on its wording.
std::string cannotHere() {
    return "toast " + Localization::GetText("#CannotDoItHere");
}

/// The island as a test sets it: where the player is and in which medium, which mesh areas
/// have a point, and what the in-world controls were asked to do.
struct Island final : PetSurroundings {
    Player who;
    bool loaded = true;
    // Answers every terrain ray alike, whatever its start, direction or length.
    bool shore = false;
    // Removing an area from this list makes every lookup on it fail, which is how a test takes the
    // mesh away from a creature.
    std::vector<PetArea> areasWithPoint{PetArea::All, PetArea::Walkable, PetArea::Water, PetArea::OnWater,
                                        PetArea::Dno};
    // Filled by failed lookups too, so the front entry is the first area a summon tried.
    std::vector<PetArea> asked;
    int left = 0;
    std::vector<bool> rides;

    // The destructor installs null rather than the island that was there before, so two of these
    // must not overlap in one test.
    Island() { PetSurroundings::Install(this); }
    ~Island() override { PetSurroundings::Install(nullptr); }
    bool IslandLoaded() const override { return loaded; }
    Player player() const override { return who; }
    bool RayTerrain(const glm::vec3&, const glm::vec3&, float) const override { return shore; }
    // Ignores the search distance. A found point keeps its x and z and is raised by 0.5, so a
    // position sampled twice still has exact x and z to compare.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float, PetArea area) const override {
        // The interface makes this lookup const, but the fake has to record it. The cast is valid
        // because the fixture's island is not itself a const object.
        const_cast<Island*>(this)->asked.push_back(area);
        for (PetArea a : areasWithPoint)
            if (a == area) return p + glm::vec3(0, 0.5f, 0);
        return std::nullopt;
    }
    void PetLeft() override { ++left; }
    void Ride(bool on) override { rides.push_back(on); }
};

struct Log final : PlayerActionLog {
    std::vector<PlayerAction> actions;
    Log() { PlayerActionLog::Install(this); }
    ~Log() override { PlayerActionLog::Install(nullptr); }
    void AddAction(const PlayerAction& a) override { actions.push_back(a); }
};

/// Every pet message in the order raised, by name (with the creature where it carries one).
struct Heard {
    std::vector<std::string> said;
    // The bus outlives this object, so each listener added here needs its matching removal in the
    // destructor, or a later message would reach a destroyed recorder. Messages raised before
    // construction are not heard, so tests create it after their setup.
    Heard() {
        auto& bus = Events::instance();
        bus.AddListener<EventTameNewPet>(this, &Heard::onNew);
        bus.AddListener<EventTamePetUpdateHP>(this, &Heard::onHP);
        bus.AddListener<EventTamePetDie>(this, &Heard::onDie);
        bus.AddListener<EventTamePetResurrect>(this, &Heard::onRes);
        bus.AddListener<EventPetAttacked>(this, &Heard::onBitten);
        bus.AddListener<EventSystemMsg>(this, &Heard::onToast);
    }
    ~Heard() {
        auto& bus = Events::instance();
        bus.RemoveListener<EventTameNewPet>(this, &Heard::onNew);
        bus.RemoveListener<EventTamePetUpdateHP>(this, &Heard::onHP);
        bus.RemoveListener<EventTamePetDie>(this, &Heard::onDie);
        bus.RemoveListener<EventTamePetResurrect>(this, &Heard::onRes);
        bus.RemoveListener<EventPetAttacked>(this, &Heard::onBitten);
        bus.RemoveListener<EventSystemMsg>(this, &Heard::onToast);
    }
    void onNew(const EventTameNewPet&) { said.push_back("new"); }
    void onHP(const EventTamePetUpdateHP&) { said.push_back("hp"); }
    // A death message may come without a creature, which is recorded as "die -".
    void onDie(const EventTamePetDie& e) { said.push_back("die " + (e.Template ? e.Template->name : "-")); }
    void onRes(const EventTamePetResurrect& e) { said.push_back("res " + e.Template->name); }
    void onBitten(const EventPetAttacked&) { said.push_back("bitten"); }
    void onToast(const EventSystemMsg& e) { said.push_back("toast " + e.msg); }
};

// Member order matters: the harness is built first and destroyed last, and the island and log are
// installed before the constructor body resets the keeper. The destructor body runs before the
// members go, so its reset still finds them installed.
struct Pets : ::testing::Test {
    engine::testing::Harness harness;
    Island island;
    Log log;
    FakeAnalytics analytics;
    PetKeeper& keeper = PetKeeper::Instance();
    PlayerPet& pet = keeper.pet;
    PlayerPetCollection& owned = keeper.petCollection;

    Pets() {
        ParseObjects::instance().clearAll();
        // A static flag that outlives a test, and one test here turns it on.
        MyPlayer::InfinityStat = false;
        keeper.Reset();
    }
    ~Pets() override { keeper.Reset(); }
    // The name must be in the creature table, since the result is dereferenced even after the
    // check reports a failure.
    static const NPCTemplate& npc(const char* name) {
        const NPCTemplate* t = ParseObjects::instance().npcs()->GetTemplateByName(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    void tame(const char* name) { owned.BuyPet(npc(name), NPCColorEnum::NORMAL); }
    // Taming comes first because a creature that is not owned does not come. Taming an owned one
    // again changes nothing, so this also works for a creature tamed earlier.
    void summon(const char* name) {
        tame(name);
        owned.CallPet(npc(name), NPCColorEnum::NORMAL);
    }
};

} // namespace

// Where the player is decides which creatures may come: a swimmer never on land, even one that
// walks too; a diver at the surface only when it also swims or keeps to the bottom.
TEST_F(Pets, summoningFollowsThePlayersMedium) {
    struct Case {
        const char* creature;
        bool underWater, onWater;
        bool comes;
        PetArea area; ///< where it is looked for on the mesh
    };
    // The island has a point on every area used here, so a refusal can only come from the player's
    // medium. Refused rows name an area as well, because the mesh is asked before the medium turns
    // the creature away.
    const Case cases[] = {
        {"Compsognathus", false, false, true, PetArea::Walkable},
        {"Compsognathus", false, true, false, PetArea::Walkable},
        {"Compsognathus", true, false, false, PetArea::Walkable},
        {"Plesiosaurus", false, false, false, PetArea::Water},
        {"Plesiosaurus", false, true, true, PetArea::Water},
        {"Plesiosaurus", true, false, true, PetArea::Water},
        {"Crab", false, false, true, PetArea::Dno},
        {"Crab", false, true, true, PetArea::Dno},
        {"Crab", true, false, true, PetArea::Dno},
        {"Pteranodon", false, false, true, PetArea::Walkable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.creature) + (c.underWater ? " diving"
                                                : c.onWater  ? " swimming"
                                                             : " on land"));
        // Without this the previous row's pet would still be out, and its departure would add
        // "die" and "hp" to this row's messages.
        keeper.Reset();
        island.asked.clear();
        island.who.underWater = c.underWater;
        island.who.onWater = c.onWater;
        Heard heard;
        summon(c.creature);
        ASSERT_FALSE(island.asked.empty());
        EXPECT_EQ(island.asked.front(), c.area);
        EXPECT_EQ(pet.IsInit(), c.comes);
        if (c.comes) {
            EXPECT_EQ(pet.id, npc(c.creature).npc_id);
            EXPECT_EQ(pet.HP, float(npc(c.creature).stats.max_hp));
            // Taming happens while the recorder listens and adds nothing to it, so both messages
            // come from the call.
            EXPECT_EQ(heard.said, (std::vector<std::string>{"new", "hp"}));
        } else {
            EXPECT_EQ(heard.said, (std::vector<std::string>{cannotHere()}));
        }
    }
}

// The summon point is 6 ahead and 9 to the right of the player, within 30 on the creature's
// areas; with no point there nothing comes, and the call is still logged only when one is found.
TEST_F(Pets, summonNeedsAPointOnTheCreaturesAreasAndLogsTheCall) {
    island.who.position = {10, 0, 20};
    tame("Compsognathus");
    // Drops the record that taming left, so only calls are counted from here.
    log.actions.clear();
    // A point on the general area is no substitute for one on the creature's own area.
    island.areasWithPoint = {PetArea::All};
    owned.CallPet(npc("Compsognathus"), NPCColorEnum::NORMAL);
    EXPECT_FALSE(pet.IsInit());
    EXPECT_TRUE(log.actions.empty());

    island.areasWithPoint = {PetArea::All, PetArea::Walkable};
    // Only the normal colour is owned at this point: the call takes the colour it is given and
    // does not check that it was bought.
    owned.CallPet(npc("Compsognathus"), NPCColorEnum::BLUE);
    ASSERT_TRUE(pet.IsInit());
    EXPECT_EQ(pet.color, NPCColorEnum::BLUE);
    // Sampled at (10+9, 0, 20+6), then one forward by its reach, then on the mesh again.
    EXPECT_FLOAT_EQ(pet.position.x, 19);
    EXPECT_FLOAT_EQ(pet.position.z, 27);
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].kind, PlayerAction::Kind::CallPet);
    EXPECT_EQ(log.actions[0].what, "Compsognathus");
    EXPECT_EQ(log.actions[0].whatKind, PlayerAction::What::Creature);
    // The log holds where the player stood, 10 and 20, not the pet's 19 and 27.
    EXPECT_FLOAT_EQ(log.actions[0].x, 10);
    EXPECT_FLOAT_EQ(log.actions[0].z, 20);

    // The reset forgets the owned creatures as well as the live pet, so a call like the earlier
    // ones now finds no owner.
    keeper.Reset();
    owned.CallPet(npc("Compsognathus"), NPCColorEnum::NORMAL);
    EXPECT_FALSE(pet.IsInit()) << "a creature that is not owned does not come";
}

// A creature that lives in the water and meets the shore ahead is placed back from it.
TEST_F(Pets, aSwimmerFacingTheShoreIsPlacedBackFromIt) {
    island.who.onWater = true;
    island.shore = true;
    island.areasWithPoint = {PetArea::Water};
    tame("Plesiosaurus");
    // Placing the pet directly skips the offset from the player, so z starts at 50. The unrotated
    // pet faces +z and its reach is 4: the shore ahead gives 46, open water 54.
    pet.SetPet("Plesiosaurus", NPCColorEnum::NORMAL, 100, {0, 0, 50}, {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(pet.position.z, 50 - 4);
    island.shore = false;
    pet.SetPet("Plesiosaurus", NPCColorEnum::NORMAL, 100, {0, 0, 50}, {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(pet.position.z, 50 + 4);
}

// Swapping pets sends the first by the death path (its timer starts); when the second is then
// refused, no pet is out at all.
TEST_F(Pets, swappingSendsTheFirstPetAwayEvenWhenTheSecondIsRefused) {
    summon("Compsognathus");
    tame("Plesiosaurus");
    Heard heard;
    owned.CallPet(npc("Plesiosaurus"), NPCColorEnum::NORMAL);
    EXPECT_FALSE(pet.IsInit());
    // The departure is heard before the refusal: the first pet is already gone when the second is
    // judged, and it is not brought back.
    EXPECT_EQ(heard.said, (std::vector<std::string>{"die Compsognathus", "hp", cannotHere()}));
    EXPECT_EQ(island.left, 1);
    EXPECT_FALSE(owned.isDie("Compsognathus")) << "dismissed alive, it stays alive";
}

// A dismissed healthy pet keeps its hurt HP and comes back with it; the close path says nothing.
TEST_F(Pets, dismissalKeepsTheOwnedHPAndTheClosePathAnnouncesNothing) {
    summon("Stegosaurus");
    // A Stegosaurus starts at 400, so this leaves 250.
    pet.AddHP(-150);
    pet.PetDie();
    EXPECT_FLOAT_EQ(owned.GetHP("Stegosaurus"), 250);
    owned.CallPet(npc("Stegosaurus"), NPCColorEnum::NORMAL);
    EXPECT_FLOAT_EQ(pet.HP, 250);
    Heard heard;
    pet.PetDieClose();
    // The HP display is still refreshed, but without a "die" message no resurrection timer is
    // started.
    EXPECT_EQ(heard.said, (std::vector<std::string>{"hp"}));
    EXPECT_FALSE(pet.IsInit());
}

// HP stays within 0..max; a bite of 0 still costs 1; at 0 the pet dies and is dead when owned.
TEST_F(Pets, hpStaysInRangeAndAPetBittenToDeathNeedsResurrection) {
    summon("Compsognathus");
    pet.AddHP(1000);
    EXPECT_FLOAT_EQ(pet.HP, 60);
    Heard heard;
    // A bite needs no attacker. The minimum cost of 1 takes 60 to 59, and the owned record follows
    // at once.
    pet.Attacked(nullptr, 0);
    EXPECT_FLOAT_EQ(pet.HP, 59);
    EXPECT_FLOAT_EQ(owned.GetHP("Compsognathus"), 59);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"hp", "bitten"}));

    MyPlayer::InfinityStat = true;
    pet.Attacked(nullptr, 500);
    EXPECT_FLOAT_EQ(pet.HP, 59) << "the cheat freezes the pet's health";
    MyPlayer::InfinityStat = false;

    heard.said.clear();
    pet.Attacked(nullptr, 500);
    EXPECT_FALSE(pet.IsInit());
    EXPECT_TRUE(owned.isDie("Compsognathus"));
    // The bite is announced last, after the pet has already gone.
    EXPECT_EQ(heard.said, (std::vector<std::string>{"die Compsognathus", "hp", "bitten"}));

    island.loaded = false;
    owned.Resurrect(npc("Compsognathus"));
    EXPECT_TRUE(owned.isDie("Compsognathus")) << "no resurrection off the island";
    island.loaded = true;
    heard.said.clear();
    owned.Resurrect(npc("Compsognathus"));
    EXPECT_FLOAT_EQ(owned.GetHP("Compsognathus"), 60);
    EXPECT_FALSE(pet.IsInit()) << "resurrection does not summon";
    EXPECT_EQ(heard.said, (std::vector<std::string>{"res Compsognathus"}));
    EXPECT_EQ(log.actions.back().kind, PlayerAction::Kind::Resurrect);
}

// Taming, colours and creature goods: owning once, colours once each, unknown goods skipped.
TEST_F(Pets, tamingColoursAndGoods) {
    tame("Lion");
    // A marker value: if taming again rebuilt the record, the HP would return to full.
    owned.pets["Lion"].HP = 5;
    tame("Lion");
    EXPECT_FLOAT_EQ(owned.GetHP("Lion"), 5) << "taming an owned creature changes nothing";
    EXPECT_TRUE(owned.isBuyColor("Lion", NPCColorEnum::NORMAL));
    owned.BuyColor("Lion", NPCColorEnum::RED);
    owned.BuyColor("Lion", NPCColorEnum::RED);
    owned.BuyColor("Crab", NPCColorEnum::RED);
    // The normal colour that came with taming, and red counted once.
    EXPECT_EQ(owned.pets["Lion"].buyColor->size(), 2u);
    EXPECT_FALSE(owned.isTame("Crab")) << "colours are only for owned creatures";
    // The repeated taming, the repeated red and the colour for the unowned Crab report nothing.
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"Dinosaurs/Tame/Lion", "Dinosaurs/Color/Lion/RED"}));
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].kind, PlayerAction::Kind::Accustom);

    island.loaded = false;
    // The unknown creature stands first, so stopping at it would lose the Crab behind it.
    owned.Buy({ShopTemplateActionsPet("Nessie", NPCColorEnum::NORMAL, false),
               ShopTemplateActionsPet("Crab", NPCColorEnum::GREEN, false)});
    EXPECT_TRUE(owned.isBuyColor("Crab", NPCColorEnum::GREEN)) << "a bad good does not cost the rest";
    EXPECT_FLOAT_EQ(owned.GetHP("Crab"), 80);
    EXPECT_EQ(log.actions.size(), 1u) << "no accustom record off the island";
}

// The colour is changed after the summon, so the name has to be put together from the pet's
// current state when asked for.
TEST_F(Pets, materialNameCarriesCreatureAndColour) {
    summon("Lion");
    pet.color = NPCColorEnum::BLUE;
    EXPECT_EQ(pet.GetMaterialName(), "Materials/Dino/Lion_BLUE");
}

// The slot record round trip, a ridden pet, an old file without owned creatures, and the
// records that cannot stand for a live pet.
TEST_F(Pets, slotRecordsLoadIntoALivePet) {
    summon("Pachycephalosaurus");
    pet.type = PlayerPetType::AGGRESSIVE;
    pet.AddHP(-50);
    pet.isRiding = true;
    owned.BuyColor("Pachycephalosaurus", NPCColorEnum::YELLOW);
    SaveLoad saved;
    keeper.FillSave(saved);

    // Emptying the keeper first means that whatever is found after the load came from the record.
    keeper.Reset();
    Heard heard;
    keeper.Load(saved);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"new", "hp"}));
    EXPECT_EQ(pet.id, 1003);
    EXPECT_EQ(pet.type, PlayerPetType::AGGRESSIVE);
    // 250 at full health less the 50 taken before saving.
    EXPECT_FLOAT_EQ(pet.HP, 200);
    EXPECT_TRUE(keeper.isRiding());
    EXPECT_TRUE(owned.isBuyColor("Pachycephalosaurus", NPCColorEnum::YELLOW));
    EXPECT_FLOAT_EQ(owned.GetHP("Pachycephalosaurus"), 200);
    pet.AddHP(-10);
    EXPECT_FLOAT_EQ(owned.GetHP("Pachycephalosaurus"), 190) << "the loaded pet follows the loaded collection";
    keeper.Saddle();
    // Setting the riding flag by hand told the island nothing. Loading and saddling together ask
    // it to start the ride exactly once.
    EXPECT_EQ(island.rides, (std::vector<bool>{true}));

    SaveLoad old = saved;
    // With no collection in the record, loading tames the saved pet's creature itself, in the
    // normal colour, and logs it like any taming on the island.
    old.petCollection.reset();
    keeper.Reset();
    log.actions.clear();
    keeper.Load(old);
    EXPECT_TRUE(pet.IsInit());
    EXPECT_TRUE(owned.isBuyColor("Pachycephalosaurus", NPCColorEnum::NORMAL));
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].kind, PlayerAction::Kind::Accustom);

    struct Bad {
        const char* why;
        std::int32_t id;
        float hp;
        bool owned;
    };
    // The last row differs from the old record above: there the collection was absent and the pet
    // was adopted, here it is present but lacks the creature, so the pet is refused.
    const Bad bad[] = {
        {"the default record of a game saved with no pet", 1007, 0, true},
        {"a creature the table lacks", 4242, 50, true},
        {"a pet the slot does not own", 1003, 50, false},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        SaveLoad r;
        r.playerPet->id = b.id;
        r.playerPet->HP = b.hp;
        (*r.petCollection->pets)["Compsognathus"].HP = 10;
        if (b.owned) (*r.petCollection->pets)["Pachycephalosaurus"].HP = 50;
        Heard h;
        keeper.Load(r);
        EXPECT_FALSE(pet.IsInit());
        // A refused record is dropped silently, without even an HP message.
        EXPECT_TRUE(h.said.empty());
    }
    // A record with neither part still loads, and leaves no live pet and nothing owned.
    SaveLoad none;
    none.playerPet.reset();
    none.petCollection.reset();
    keeper.Load(none);
    EXPECT_FALSE(pet.IsInit());
    EXPECT_TRUE(owned.pets.empty());
}
