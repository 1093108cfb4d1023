// Creature goods in the shop's pieces: the creature table names them for the bonus events, whose
// creature awards reach the owned creatures (a kill's too), for the goods information pop-up, and
// for the offers, which ask whether the player owns one.
#include "EconomyFixture.h"

#include "creatures/NPCCollection.h"
#include "creatures/PetKeeper.h"
#include "economy/EconomyServices.h"
#include "economy/EssencesBonusManager.h"
#include "economy/RewardWindowLook.h"

#include "base/CreatureNames.h"
#include "base/LootBonus.h"
#include "base/PlayerPets.h"
#include "base/RouletteAwards.h"
#include "core/Localization.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

EssencesBonusManager runningEvent(EssenceSourceEnum source, std::vector<EssencesAwards> awards) {
    Essences e;
    e.Name = "Wood";
    e.DateStart = DateTime::fromParts(2026, 1, 1);
    e.DateEnd = DateTime::fromParts(2026, 12, 1);
    e.Source.push_back({source, std::move(awards)});
    EssencesCollection c;
    c.Essences_ = {std::move(e)};
    return EssencesBonusManager(
        std::move(c), [] { return std::optional(DateTime::fromParts(2026, 6, 1)); },
        [](const std::string& name) { return CreatureNames::Is(name); });
}

class CreatureGoods : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(ParseObjects::instance().npcs(), nullptr); }
    EconomyEnv env;
};

TEST_F(CreatureGoods, TheCreatureTableNamesCreaturesAndNothingElse) {
    EXPECT_TRUE(CreatureNames::Is("Stegosaurus"));
    EXPECT_FALSE(CreatureNames::Is("Wood")) << "an item";
    EXPECT_FALSE(CreatureNames::Is("stegosaurus")) << "the table's spelling";
    EXPECT_EQ(CreatureNames::Localized("Stegosaurus"), Localization::GetText("#Stegosaurus"));
    EXPECT_EQ(CreatureNames::Localized("GOLD"), "GOLD");
}

// A creature award adds one creature good to a shop purchase, and a kill's extra creature joins
// the owned creatures as it is paid; the loot bag keeps its items and money.
TEST_F(CreatureGoods, ABonusEventsCreatureAwardIsPaid) {
    const EssencesBonusManager shop = runningEvent(EssenceSourceEnum::shop, {{"Stegosaurus", 1, 5}});
    const std::vector<ShopTemplateActionsItems> wood{{"Wood", 12, false}};
    const ShopTemplate paid = shop.CheckForBonus(&wood, nullptr, nullptr, EssenceSourceEnum::shop);
    ASSERT_EQ(paid.pet.size(), 1u) << "one creature, whatever the multiple";
    EXPECT_EQ(paid.pet[0].name, "Stegosaurus");
    EXPECT_TRUE(paid.pet[0].Bonus);

    const EssencesBonusManager hunt = runningEvent(EssenceSourceEnum::dino, {{"Stegosaurus", 1, 1}});
    EssencesBonusManager::SetInstance(&hunt);
    RouletteAwards drop;
    drop.AddItem("Wood", 3);
    const RouletteAwards loot = LootBonus::ForKill(drop);
    EssencesBonusManager::SetInstance(nullptr);
    EXPECT_EQ(loot.items.size(), 1u);
    EXPECT_EQ(env.island.pets, std::vector<std::string>{"Stegosaurus"});
}

TEST_F(CreatureGoods, TheGoodsPopUpNamesACreature) {
    const auto creature = RewardItemInfo::Resolve("Stegosaurus");
    ASSERT_TRUE(creature);
    EXPECT_EQ(creature->name, Localization::GetText("#Stegosaurus"));
    EXPECT_EQ(creature->description, "");
    ASSERT_TRUE(RewardItemInfo::Resolve("Wood")) << "items first";
    EXPECT_FALSE(RewardItemInfo::Resolve("NoSuchGood"));
}

TEST_F(CreatureGoods, TheOffersAskThePetsWhetherTheCreatureIsOwned) {
    PetKeeper& keeper = PetKeeper::Instance();
    keeper.Reset();
    PlayerPets::Install(&keeper);
    const OfferChecker::Player player = GameOfferPlayer();
    EXPECT_FALSE(player.ownsCreature("Stegosaurus"));
    keeper.petCollection.BuyPet(*ParseObjects::instance().npcs()->GetTemplateByName("Stegosaurus"),
                                NPCColorEnum::NORMAL);
    EXPECT_TRUE(player.ownsCreature("Stegosaurus"));
    EXPECT_FALSE(player.ownsCreature("Crab"));
    keeper.Reset();
    PlayerPets::Install(nullptr);
}

} // namespace
